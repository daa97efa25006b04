// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QRect>
#include <QString>
#include <QTimer>

#include <functional>
#include <vector>

class QAccessibleEvent;

namespace quellmark {

class ClientArea;

// Tells assistive technology that a shown picture has moved or that what its
// description says has changed, no more than once in a while: the bomb moves
// fifty times a second, and a screen reader asked to speak that often says
// nothing a person could follow. A change within the gap after a notice is
// told when the gap ends, as it then stands. Nothing is done, and no timer
// runs, while no assistive technology listens.
class PictureNotices : public QObject {
    Q_OBJECT

public:
    using Listener = std::function<void(QAccessibleEvent& event)>;

    explicit PictureNotices(ClientArea& clientArea);

    // After pictures have moved.
    void picturesMoved();

    // The window tests' ear in place of the platform's accessibility, which
    // the offscreen platform lacks; with one set, somebody listens.
    void setListener(Listener listener) { listener_ = std::move(listener); }

private:
    struct Told {
        QRect box;
        QString description;
    };

    bool listening() const;
    void tell();
    void send(QAccessibleEvent& event);

    ClientArea& clientArea_;
    std::vector<Told> told_; // by picture id
    QElapsedTimer sinceNotice_;
    QTimer gapEnd_;
    Listener listener_;
};

} // namespace quellmark
