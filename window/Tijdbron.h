#pragma once

// Where the window gets the date and time of day from; the tests set their own clock.

#include <QDateTime>

class Tijdbron
{
public:
    virtual ~Tijdbron() = default;
    virtual QDateTime Nu() const = 0;
};

class SysteemTijdbron final : public Tijdbron
{
public:
    QDateTime Nu() const override { return QDateTime::currentDateTime(); }
};
