#include "message_box.h"

#include "identity.h"

#include <QMessageBox>

namespace quellmark {

void showModalMessage(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(kApplicationName), text, QMessageBox::Ok,
                    parent);
    box.setObjectName("MessageBox");
    box.setWindowModality(Qt::ApplicationModal);
    // With one button only, Escape and the close button answer it too.
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
}

} // namespace quellmark
