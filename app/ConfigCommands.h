// "config get|set": the settings the window's setup tabs write, each checked as the window checks it.
#pragma once

#include "app/CommandContext.h"

#include <QStringList>

struct ConfigKey;

class ConfigCommands {
public:
    explicit ConfigCommands(CommandContext& context);
    int run(const QStringList& arguments);

private:
    int get(const QStringList& names, bool json);
    int set(const ConfigKey& key, const QString& value);
    /// The value as the command shows it; empty when nothing is stored.
    QString shown(const ConfigKey& key) const;

    CommandContext& m_context;
};
