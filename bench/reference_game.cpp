// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

// The game's visible work done the plain Qt way, as a yardstick: the
// background in the window, the bomb (17x25) and the boat (59x41) as child
// widgets with pixmaps scaled once, the bomb moved every 20 ms while it
// falls, the boat every 200 ms. A press anywhere drops the bomb; after the
// game's 127 fall ticks it is put back.

#include "art_resources.h"
#include "bench_programs.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <cmath>

namespace {

using namespace quellmark::bench;
using quellmark::kTwipsPerPixel;

constexpr QRect kBoatHome{224, 240, 59, 41};
constexpr int kBoatWrapBelow = -47;
constexpr int kBoatWrapTo = 288;

int toPixels(int twips) {
    return static_cast<int>(std::lround(static_cast<double>(twips) / kTwipsPerPixel));
}

class Sprite : public QWidget {
public:
    Sprite(const QString& picture, const QRect& box, QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TranslucentBackground);
        setGeometry(box);
        pixmap_ = QPixmap::fromImage(
            QImage(picture)
                .convertToFormat(QImage::Format_ARGB32_Premultiplied)
                .scaled(box.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawPixmap(0, 0, pixmap_);
    }

private:
    QPixmap pixmap_;
};

class ReferenceWindow : public QWidget {
public:
    ReferenceWindow()
        : background_(
              QPixmap::fromImage(QImage(QString::fromLatin1(quellmark::art::kBackgroundPicture)))),
          bomb_(quellmark::art::picturePath(quellmark::art::Art::Bomb), kBombHome, this),
          boat_(quellmark::art::picturePath(quellmark::art::Art::Boat), kBoatHome, this) {
        setWindowTitle(QString::fromLatin1(kReferenceTitle));
        setFixedSize(kClientSize);
        setAttribute(Qt::WA_OpaquePaintEvent);
        fall_.setInterval(kFallTickMs);
        connect(&fall_, &QTimer::timeout, this, [this] { fallTick(); });
        sail_.setInterval(kBoatTickMs);
        connect(&sail_, &QTimer::timeout, this, [this] { sailTick(); });
        sail_.start();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawPixmap(0, 0, background_);
    }
    void mousePressEvent(QMouseEvent*) override {
        if (!fall_.isActive()) {
            ticks_ = 0;
            fall_.start();
        }
    }

private:
    void fallTick() {
        ++ticks_;
        if (ticks_ == kFallTicks) {
            fall_.stop();
            bomb_.move(kBombHome.topLeft());
            return;
        }
        bomb_.move(kBombHome.left(), toPixels(ticks_ * kFallStepTwips));
    }
    void sailTick() {
        boatLeftTwips_ -= kBoatStepTwips;
        if (toPixels(boatLeftTwips_) < kBoatWrapBelow) {
            boatLeftTwips_ = kBoatWrapTo * kTwipsPerPixel;
        }
        boat_.move(toPixels(boatLeftTwips_), kBoatHome.top());
    }

    QPixmap background_;
    Sprite bomb_;
    Sprite boat_;
    QTimer fall_;
    QTimer sail_;
    int ticks_ = 0;
    int boatLeftTwips_ = kBoatHome.left() * kTwipsPerPixel;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    ReferenceWindow window;
    window.show();
    return QApplication::exec();
}
