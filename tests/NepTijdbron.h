/*
 * Gives a clock that stands still: Nu returns nu until someone assigns another moment.
 */
#pragma once

#include "window/Tijdbron.h"

class NepTijdbron final : public Tijdbron
{
public:
    QDateTime Nu() const override { return nu; }
    QDateTime nu = QDateTime(QDate(2026, 12, 16), QTime(20, 15, 6));
};
