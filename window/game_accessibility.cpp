// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "game_accessibility.h"

#include "accessible_texts.h"
#include "qt_game_window.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <vector>

namespace quellmark {

namespace {

QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

accessible::Span spanOf(const QRect& box) {
    return {box.left(), box.left() + box.width(), box.top(), box.top() + box.height()};
}

// A control takes an action only while the player could use it too.
bool canAct(const QWidget& control) {
    return control.isVisible() && control.isEnabled();
}

// The window: a frame named by its title.
class FrameAccessible : public QAccessibleWidget {
public:
    explicit FrameAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Description) {
            return toQString(accessible::kFrameDescription);
        }
        return QAccessibleWidget::text(t);
    }
};

// Where a picture stands, in the words a screen reader says: the bomb's
// and the boat's; the others have no place worth saying.
QString describe(const ClientArea& clientArea, ClientArea::PictureId picture) {
    const QRect box = clientArea.pictureBox(picture);
    const art::Art art = clientArea.pictureArt(picture);
    if (art == art::Art::Boat) {
        return toQString(accessible::boatPlace(spanOf(box), clientArea.width()));
    }
    if (art != art::Art::Bomb) {
        return {};
    }
    for (ClientArea::PictureId other = 0; other < clientArea.pictureCount(); ++other) {
        if (clientArea.pictureArt(other) == art::Art::Boat) {
            return toQString(
                accessible::bombPlace(spanOf(box), spanOf(clientArea.pictureBox(other))));
        }
    }
    return {};
}

// A picture the client area draws: an image with its box, no widget of its
// own.
class PictureAccessible : public QAccessibleInterface {
public:
    PictureAccessible(ClientArea& clientArea, ClientArea::PictureId picture)
        : clientArea_(&clientArea), picture_(picture) {}

    bool isValid() const override { return !clientArea_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return isValid() ? clientArea_->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(clientArea_.data());
    }
    QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }

    QString text(QAccessible::Text t) const override {
        if (!isValid()) {
            return {};
        }
        switch (t) {
        case QAccessible::Name:
            return toQString(accessible::pictureName(clientArea_->pictureArt(picture_)));
        case QAccessible::Description:
            return describe(*clientArea_, picture_);
        default:
            return {};
        }
    }
    // Nothing about a picture can be changed from outside.
    void setText(QAccessible::Text /*t*/, const QString& /*text*/) override {}

    QRect rect() const override {
        if (!isValid()) {
            return {};
        }
        const QRect box = clientArea_->pictureBox(picture_);
        return {clientArea_->mapToGlobal(box.topLeft()), box.size()};
    }
    QAccessible::Role role() const override { return QAccessible::Graphic; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.invisible =
            !isValid() || !clientArea_->isVisible() || !clientArea_->pictureShown(picture_);
        state.readOnly = true;
        return state;
    }

private:
    QPointer<ClientArea> clientArea_;
    ClientArea::PictureId picture_;
};

// The client area: the image of sky and sea, holding what is shown on it,
// front to back: the controls (which lie in front of every picture), then
// the pictures. Hidden controls and pictures are left out.
class ClientAreaAccessible : public QAccessibleWidget {
public:
    explicit ClientAreaAccessible(ClientArea* clientArea)
        : QAccessibleWidget(clientArea, QAccessible::Graphic) {}

    ~ClientAreaAccessible() override {
        for (PictureAccessible* picture : pictures_) {
            if (picture != nullptr) {
                QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(picture));
            }
        }
    }

    // Made when first asked for, since assistive technology may ask for the
    // client area before its pictures are added; registered with Qt, which
    // gives each its id on the accessibility bus.
    PictureAccessible* picture(ClientArea::PictureId id) const {
        if (id >= pictures_.size()) {
            pictures_.resize(id + 1, nullptr);
        }
        if (pictures_[id] == nullptr) {
            pictures_[id] = new PictureAccessible(clientArea(), id);
            QAccessible::registerAccessibleInterface(pictures_[id]);
        }
        return pictures_[id];
    }

    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name:
            return toQString(accessible::kSkyAndSeaName);
        case QAccessible::Description:
            return toQString(accessible::kSkyAndSeaDescription);
        default:
            return QAccessibleWidget::text(t);
        }
    }

    int childCount() const override {
        return static_cast<int>(shownControls().size() + shownPictures().size());
    }

    QAccessibleInterface* child(int index) const override {
        const std::vector<QWidget*> controls = shownControls();
        if (index < 0) {
            return nullptr;
        }
        const auto at = static_cast<std::size_t>(index);
        if (at < controls.size()) {
            return QAccessible::queryAccessibleInterface(controls[at]);
        }
        const std::vector<ClientArea::PictureId> shown = shownPictures();
        return at - controls.size() < shown.size() ? picture(shown[at - controls.size()]) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int i = 0, count = childCount(); i < count; ++i) {
            if (this->child(i) == child) {
                return i;
            }
        }
        return -1;
    }

private:
    ClientArea& clientArea() const { return *static_cast<ClientArea*>(widget()); }

    // Front to back: Qt keeps its children back to front.
    std::vector<QWidget*> shownControls() const {
        std::vector<QWidget*> shown;
        const QObjectList& children = widget()->children();
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            auto* control = qobject_cast<QWidget*>(*child);
            if (control != nullptr && !control->isWindow() && control->isVisibleTo(widget())) {
                shown.push_back(control);
            }
        }
        return shown;
    }

    std::vector<ClientArea::PictureId> shownPictures() const {
        std::vector<ClientArea::PictureId> shown;
        for (ClientArea::PictureId id = 0; id < clientArea().pictureCount(); ++id) {
            if (clientArea().pictureShown(id)) {
                shown.push_back(id);
            }
        }
        return shown;
    }

    mutable std::vector<PictureAccessible*> pictures_;
};

// One of the game's buttons, labels and text boxes. Only a shown, enabled
// button offers an action (pressing it, or taking the focus); nothing here
// takes a text from outside, so the hidden guess panel can be neither
// pressed nor written, whichever way it is reached.
class ControlAccessible : public QAccessibleWidget {
public:
    ControlAccessible(QWidget* control, QAccessible::Role role)
        : QAccessibleWidget(control, role) {}

    // Neither a text to edit nor one to select in: the text boxes are never
    // shown.
    void* interface_cast(QAccessible::InterfaceType t) override {
        return t == QAccessible::ActionInterface ? QAccessibleWidget::interface_cast(t) : nullptr;
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            if (const auto* button = qobject_cast<const QAbstractButton*>(widget())) {
                return QString(button->text()).remove(QLatin1Char('&'));
            }
            if (const auto* label = qobject_cast<const QLabel*>(widget())) {
                return label->text();
            }
        }
        if (t == QAccessible::Value) {
            if (const auto* box = qobject_cast<const QLineEdit*>(widget())) {
                return box->text();
            }
        }
        return QAccessibleWidget::text(t);
    }
    void setText(QAccessible::Text /*t*/, const QString& /*text*/) override {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.focusable = state.focusable && canAct(*widget());
        if (const auto* button = qobject_cast<const QPushButton*>(widget())) {
            state.defaultButton = button->isDefault();
            state.pressed = button->isDown();
        }
        return state;
    }

    QStringList actionNames() const override {
        if (!canAct(*widget()) || qobject_cast<const QAbstractButton*>(widget()) == nullptr) {
            return {};
        }
        return {pressAction(), setFocusAction()};
    }

    void doAction(const QString& actionName) override {
        if (!actionNames().contains(actionName)) {
            return;
        }
        if (actionName == setFocusAction()) {
            widget()->setFocus(Qt::OtherFocusReason);
            return;
        }
        // As Qt's own buttons do: shown pressed for a moment, then clicked.
        static_cast<QAbstractButton*>(widget())->animateClick();
    }

    QStringList keyBindingsForAction(const QString& /*actionName*/) const override { return {}; }
};

QAccessibleInterface* gameAccessible(const QString& /*className*/, QObject* object) {
    if (auto* window = qobject_cast<QtGameWindow*>(object)) {
        return new FrameAccessible(window);
    }
    if (auto* clientArea = qobject_cast<ClientArea*>(object)) {
        return new ClientAreaAccessible(clientArea);
    }
    // The controls go by their parent, not by their own class: Qt keeps
    // the interface it made for a widget still under construction, when
    // setting a caption or text there announces a change, as the base
    // class's (a plain QPushButton's, with its actions), beside the one for
    // the finished widget, and at-spi can reach both.
    auto* control = qobject_cast<QWidget*>(object);
    if (control == nullptr || qobject_cast<ClientArea*>(control->parent()) == nullptr) {
        return nullptr;
    }
    if (qobject_cast<QAbstractButton*>(control) != nullptr) {
        return new ControlAccessible(control, QAccessible::PushButton);
    }
    if (qobject_cast<QLabel*>(control) != nullptr) {
        return new ControlAccessible(control, QAccessible::StaticText);
    }
    if (qobject_cast<QLineEdit*>(control) != nullptr) {
        return new ControlAccessible(control, QAccessible::EditableText);
    }
    return nullptr;
}

} // namespace

void installGameAccessibility() {
    // Qt keeps a factory once, however often it is installed.
    QAccessible::installFactory(&gameAccessible);
}

QAccessibleInterface* pictureInterface(ClientArea& clientArea, ClientArea::PictureId picture) {
    auto* area =
        dynamic_cast<ClientAreaAccessible*>(QAccessible::queryAccessibleInterface(&clientArea));
    return area != nullptr ? area->picture(picture) : nullptr;
}

} // namespace quellmark
