// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

// A Qt generic plugin that the sanitized-game test loads into the sanitized
// game (QT_QPA_GENERIC_PLUGINS=quellmark-leak-plugin) to leak memory on
// purpose as the application starts: the game's leak checker must still
// report it when Ctrl+E ends the run.

#include <QGenericPlugin>

namespace {

constexpr int kPlantedInts = 25; // 100 bytes, to find in the report

// Written through a volatile pointer and then forgotten, so neither the
// compiler nor the leak checker's scan of the stack can find the memory.
int* volatile plantedLeak = nullptr;

} // namespace

class LeakPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "leak_plugin.json")

public:
    QObject* create(const QString& key, const QString& /*parameters*/) override {
        if (key != QStringLiteral("quellmark-leak-plugin")) {
            return nullptr;
        }
        plantedLeak = new int[kPlantedInts]{};
        plantedLeak = nullptr;
        // Qt keeps what a generic plugin makes for the application's life.
        return new QObject;
    }
};

#include "leak_plugin.moc"
