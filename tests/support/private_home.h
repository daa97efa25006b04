// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

namespace quellmark::testing {

// A home directory of the test's own, removed with this object, and the
// environment for programs started in it: the desktop the test runs in
// leads none of them elsewhere, and nothing is written to the real home.
class PrivateHome {
public:
    // Makes the directories; on failure says why in `failure`.
    bool create(QString& failure);

    // The environment with HOME and the XDG directories here.
    QProcessEnvironment environment() const { return environment_; }

    QString filePath(const QString& name) const { return home_.filePath(name); }

    // The end of a log file kept here, for failure messages.
    QString logTail(const QString& fileName) const;

private:
    QTemporaryDir home_;
    QProcessEnvironment environment_;
};

} // namespace quellmark::testing
