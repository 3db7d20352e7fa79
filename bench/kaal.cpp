// A bare Qt window showing one label, full screen: what the clock's memory is weighed
// against. With a number, that many such windows, one on each screen. With "tel" as
// well, each window counts a small label down once a second instead: the least a Qt
// program that shows a changing second on each screen costs, what the clock's processor
// time is weighed against.
//
//   kaal [WINDOWS [tel]]
//
// Each window is white, full screen. Without "tel" it is a plain QLabel with "00:00" in
// large digits. With "tel" it holds a QLabel of 48-pixel digits in its middle, sized to
// its text, counting down from 45:00 on a timer of 1000 ms: each second Qt repaints only
// that label, draws its glyphs from its own cache, flushes it, and tells a screen reader
// the label's new name, as for any label whose text changes.

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>

#include <memory>
#include <vector>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int aantal = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 1;
    const bool tel = argc > 2 && qstrcmp(argv[2], "tel") == 0;
    const QList<QScreen *> schermen = QGuiApplication::screens();
    std::vector<std::unique_ptr<QWidget>> vensters;
    std::vector<QLabel *> labels;
    for (int i = 0; i < aantal; ++i) {
        auto venster = std::make_unique<QWidget>();
        auto *label = tel ? new QLabel(QStringLiteral("45:00"), venster.get())
                          : new QLabel(QStringLiteral("00:00"));
        if (!tel)
            venster.reset(label);
        venster->setWindowTitle(QStringLiteral("Kaal"));
        QPalette palet = venster->palette();
        palet.setColor(QPalette::Window, Qt::white);
        venster->setPalette(palet);
        venster->setAutoFillBackground(true);
        QScreen *scherm = schermen.value(i, QGuiApplication::primaryScreen());
        QFont letter = label->font();
        letter.setPixelSize(tel ? 48 : scherm->geometry().height() / 3);
        label->setFont(letter);
        label->setAlignment(Qt::AlignCenter);
        venster->setGeometry(scherm->geometry());
        if (tel) {
            label->adjustSize();
            label->move((scherm->geometry().width() - label->width()) / 2,
                        (scherm->geometry().height() - label->height()) / 2);
        }
        venster->showFullScreen();
        labels.push_back(label);
        vensters.push_back(std::move(venster));
    }
    QTimer tik;
    int over = 45 * 60;
    QObject::connect(&tik, &QTimer::timeout, [&] {
        over = over > 0 ? over - 1 : 45 * 60;
        const QString tekst = QStringLiteral("%1:%2")
                                  .arg(over / 60, 2, 10, QLatin1Char('0'))
                                  .arg(over % 60, 2, 10, QLatin1Char('0'));
        for (QLabel *label : labels)
            label->setText(tekst);
    });
    if (tel)
        tik.start(1000);
    return app.exec();
}
