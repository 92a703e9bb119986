// Splits argv once; options are looked up by name and an unknown one is an error, never ignored.
#include "app/CommandArguments.h"

// Words are read left to right. A word not starting with "--", and "--" itself, is positional, so
// "--" does not end the options. A repeated switch is kept once, and a repeated value option keeps
// its last value. The first error stops parsing.
bool CommandArguments::parse(const QStringList& words, const QStringList& valueOptions, const QStringList& switches,
                             QString& error)
{
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString& word = words.at(i);
        if (!word.startsWith(u"--") || word == u"--") {
            m_positional.append(word);
            continue;
        }
        const QString name = word.mid(2);
        if (switches.contains(name)) {
            m_switches.insert(name);
        } else if (valueOptions.contains(name)) {
            if (i + 1 >= words.size()) {
                error = QStringLiteral("--%1 needs a value").arg(name);
                return false;
            }
            // The pre-increment consumes the next word whatever it is, so "--printer --fit" makes
            // "--fit" the printer.
            m_values.insert(name, words.at(++i));
        } else {
            error = QStringLiteral("unknown option %1").arg(word);
            return false;
        }
    }
    return true;
}

std::optional<QString> CommandArguments::value(const QString& name) const
{
    const auto found = m_values.constFind(name);
    if (found == m_values.constEnd())
        return std::nullopt;
    return *found;
}

bool CommandArguments::integer(const QString& name, int minimum, int maximum, int& result, QString& error) const
{
    const auto text = value(name);
    // An absent option is not an error: result keeps the caller's default and true is returned.
    if (!text)
        return true;
    bool ok = false;
    // A word that is not an int, such as "3x", gets the same message as a number outside [minimum,
    // maximum].
    const int number = text->toInt(&ok);
    if (!ok || number < minimum || number > maximum) {
        error = QStringLiteral("--%1 must be a whole number from %2 to %3").arg(name).arg(minimum).arg(maximum);
        return false;
    }
    result = number;
    return true;
}
