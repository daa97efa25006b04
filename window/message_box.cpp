// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "message_box.h"

#include "identity.h"

#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

namespace quellmark {

namespace {
constexpr int kMinimumWidth = 220;
}

void showModalMessage(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(kApplicationName), text, QMessageBox::Ok,
                    parent);
    box.setObjectName("MessageBox");
    box.setWindowModality(Qt::ApplicationModal);
    // With one button only, Escape and the close button answer it too.
    box.setEscapeButton(QMessageBox::Ok);
    // Wide enough for the title bar to show the whole caption; a short text
    // alone would make the box narrower than its own title.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        grid->addItem(new QSpacerItem(kMinimumWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    box.exec();
}

} // namespace quellmark
