// The words after a command: positional values, "--name value" options and "--flag" switches.
#pragma once

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

class CommandArguments {
public:
    /// Splits words; options named in valueOptions take the next word as their value, every other
    /// "--word" is a switch. False with error set on an unknown name or a missing value.
    bool parse(const QStringList& words, const QStringList& valueOptions, const QStringList& switches, QString& error);

    const QStringList& positional() const { return m_positional; }
    bool has(const QString& name) const { return m_switches.contains(name) || m_values.contains(name); }
    std::optional<QString> value(const QString& name) const;
    /// The option as a whole number within [minimum, maximum]; false with error set when it is not.
    bool integer(const QString& name, int minimum, int maximum, int& result, QString& error) const;

private:
    QStringList m_positional;
    QMap<QString, QString> m_values;
    QSet<QString> m_switches;
};
