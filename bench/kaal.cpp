// A bare Qt window showing one label, full screen: what the clock's memory is weighed
// against. With a number, that many such windows, one on each screen.
//
//   kaal [WINDOWS]
//
// Each window is a plain QLabel, white, with "00:00" in large digits, shown full screen.

#include <QApplication>
#include <QLabel>
#include <QScreen>

#include <vector>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int aantal = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 1;
    const QList<QScreen *> schermen = QGuiApplication::screens();
    std::vector<std::unique_ptr<QLabel>> vensters;
    for (int i = 0; i < aantal; ++i) {
        auto label = std::make_unique<QLabel>(QStringLiteral("00:00"));
        label->setWindowTitle(QStringLiteral("Kaal"));
        label->setAlignment(Qt::AlignCenter);
        QPalette palet = label->palette();
        palet.setColor(QPalette::Window, Qt::white);
        label->setPalette(palet);
        label->setAutoFillBackground(true);
        QScreen *scherm = schermen.value(i, QGuiApplication::primaryScreen());
        QFont letter = label->font();
        letter.setPixelSize(scherm->geometry().height() / 3);
        label->setFont(letter);
        label->setGeometry(scherm->geometry());
        label->showFullScreen();
        vensters.push_back(std::move(label));
    }
    return app.exec();
}
