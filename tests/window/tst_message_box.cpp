// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

// The message box is wide enough for its title bar to show the whole
// caption, however short its text: a short text alone would make it
// narrower than its own title.

#include "message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QStyle>
#include <QTest>
#include <QTimer>

namespace {

// A title bar as window managers draw one: the caption in bold, beside the
// window's icon and three buttons, each a square as tall as the bar.
constexpr int kTitleBarSquares = 4;

int titleBarWidthFor(const QMessageBox& box) {
    QFont bold = box.font();
    bold.setBold(true);
    const int square = box.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &box);
    return QFontMetrics(bold).horizontalAdvance(box.windowTitle()) + kTitleBarSquares * square;
}

} // namespace

class TestMessageBox : public QObject {
    Q_OBJECT

private slots:
    void wideEnoughForItsCaption_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("the win") << "You Win!";
        QTest::newRow("one letter") << "W";
    }
    void wideEnoughForItsCaption() {
        QFETCH(QString, text);
        int width = -1;
        int needed = 0;
        QString title;
        // The box runs its own event loop; look at it from inside.
        QTimer look;
        look.setInterval(5);
        connect(&look, &QTimer::timeout, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || !box->isVisible()) {
                return;
            }
            look.stop();
            width = box->width();
            needed = titleBarWidthFor(*box);
            title = box->windowTitle();
            box->button(QMessageBox::Ok)->click();
        });
        look.start();

        quellmark::showModalMessage(nullptr, text);

        QCOMPARE(title, QString("Quellmark"));
        QVERIFY2(width >= needed,
                 qPrintable(QString("%1 px wide, the title bar needs %2").arg(width).arg(needed)));
    }
};

QTEST_MAIN(TestMessageBox)
#include "tst_message_box.moc"
