// Each key has one validation, the window's own, before anything is stored.
#include "app/ConfigCommands.h"

#include "app/CommandArguments.h"
#include "platform/SettingsStore.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

#include <optional>

// Decides how set validates a value and how shown displays it.
enum class ConfigKind { Directory, Archive, Integer, Switch, Program };

// name is the word typed on the command line and storeName the settings name written. minimum and
// maximum are read only for Integer keys.
struct ConfigKey {
    QString name;
    QString storeName;
    ConfigKind kind;
    int minimum = 0;
    int maximum = 0;
    /// Switches turned off when this one is turned on: the log options exclude one another.
    QStringList excludes = {};
};

namespace {

/// A base directory needs at least five characters, as the setup's chooser demands.
constexpr int shortestBaseDirectory = 5;
/// An archive folder must be longer than a drive root.
constexpr int shortestArchiveFolder = 4;
const QString deleteWord = QStringLiteral("delete");
const QString deleteSetting = QStringLiteral("PrintFileDelete");

// Ranges and exclusions are the setup tabs' own.
const std::vector<ConfigKey>& keys()
{
    // The table is built once on first use, so findKey's pointers into it stay valid. get walks it
    // in this order, so a full listing follows the table, not the alphabet.
    static const std::vector<ConfigKey> table = {
        {QStringLiteral("base-directory"), QStringLiteral("BaseDirectory"), ConfigKind::Directory},
        {QStringLiteral("frequency"), QStringLiteral("Frequency"), ConfigKind::Integer, 1, 9999},
        {QStringLiteral("archive"), QStringLiteral("PrintFileMoveDir"), ConfigKind::Archive},
        {QStringLiteral("log-date"), QStringLiteral("LogDate"), ConfigKind::Switch},
        {QStringLiteral("log-time"), QStringLiteral("LogTime"), ConfigKind::Switch},
        {QStringLiteral("log-file-name"), QStringLiteral("LogFileName"), ConfigKind::Switch, 0, 0,
         {QStringLiteral("LogNumberOfFiles")}},
        {QStringLiteral("log-number-of-files"), QStringLiteral("LogNumberOfFiles"), ConfigKind::Switch, 0, 0,
         {QStringLiteral("LogFileName"), QStringLiteral("LogPrinterPath")}},
        {QStringLiteral("log-printer-path"), QStringLiteral("LogPrinterPath"), ConfigKind::Switch},
        {QStringLiteral("log-max-size"), QStringLiteral("LogMaxSize"), ConfigKind::Integer, 100, 100000},
        {QStringLiteral("no-stop-on-error"), QStringLiteral("NoStopOnError"), ConfigKind::Switch},
        {QStringLiteral("use-pdf-application"), QStringLiteral("UseAdobe"), ConfigKind::Switch},
        {QStringLiteral("failing-minutes"), QStringLiteral("FailingMinutes"), ConfigKind::Integer, 1, 10080},
        {QStringLiteral("alert-command"), QStringLiteral("AlertCommand"), ConfigKind::Program},
    };
    return table;
}

const ConfigKey* findKey(const QString& name)
{
    // Exact, case-sensitive match on the command-line name; nullptr when no key has it.
    for (const ConfigKey& key : keys()) {
        if (key.name == name)
            return &key;
    }
    return nullptr;
}

QString withSeparator(const QString& directory)
{
    // Adds "/" only when missing, so "/srv/in" and "/srv/in/" are stored the same.
    return directory.endsWith(u'/') ? directory : directory + u'/';
}

std::optional<bool> switchValue(const QString& text)
{
    // Case-insensitive, so "ON", "Yes" and "1" all mean on. Any other word, an empty one included,
    // gives nullopt and a refusal.
    const QString word = text.toLower();
    if (word == u"on" || word == u"1" || word == u"true" || word == u"yes")
        return true;
    if (word == u"off" || word == u"0" || word == u"false" || word == u"no")
        return false;
    return std::nullopt;
}

} // namespace

ConfigCommands::ConfigCommands(CommandContext& context) : m_context(context) {}

int ConfigCommands::run(const QStringList& arguments)
{
    CommandArguments words;
    QString error;
    // --json is accepted for set too, where it has no effect.
    if (!words.parse(arguments, {}, {QStringLiteral("json")}, error)) {
        m_context.err << QStringLiteral("trelvo config: %1\n").arg(error);
        return ExitCode::usage;
    }
    const QStringList& positional = words.positional();
    const QString action = positional.value(0);
    // mid(1, 1) holds the second word when there is one, so the key is checked before the action.
    // "config get nokey" and "config set nokey 5" both report the unknown key rather than the
    // general usage line.
    for (const QString& name : positional.mid(1, 1)) {
        if (!findKey(name)) {
            m_context.err << QStringLiteral("trelvo config: unknown key \"%1\"\n").arg(name);
            return ExitCode::usage;
        }
    }
    // get takes zero or one key, and set exactly a key and a value. The dereference below cannot
    // see nullptr because the loop above already refused unknown keys.
    if (action == u"get" && positional.size() <= 2)
        return get(positional.mid(1), words.has(QStringLiteral("json")));
    if (action == u"set" && positional.size() == 3)
        return set(*findKey(positional.at(1)), positional.at(2));
    m_context.err << QStringLiteral("trelvo config: use \"config get [KEY]\" or \"config set KEY VALUE\"\n");
    return ExitCode::usage;
}

int ConfigCommands::get(const QStringList& names, bool json)
{
    QJsonObject object;
    for (const ConfigKey& key : keys()) {
        if (!names.isEmpty() && !names.contains(key.name))
            continue;
        // In JSON an unset key becomes null. A full text listing shows "(not set)", while a single
        // key prints just its value, an empty line when unset.
        const QString value = shown(key);
        if (json)
            object.insert(key.name, value.isEmpty() ? QJsonValue() : QJsonValue(value));
        else if (names.isEmpty())
            m_context.out << key.name << QStringLiteral(" = ") << (value.isEmpty() ? QStringLiteral("(not set)") : value)
                          << u'\n';
        else
            m_context.out << value << u'\n';
    }
    if (json)
        m_context.out << QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Indented));
    return ExitCode::ok;
}

QString ConfigCommands::shown(const ConfigKey& key) const
{
    const SettingsStore& store = m_context.settings;
    // "delete" wins whenever PrintFileDelete is stored true, because setting "delete" leaves the
    // old PrintFileMoveDir in place.
    if (key.kind == ConfigKind::Archive) {
        if (store.valueExists(deleteSetting) && store.readBool(deleteSetting))
            return deleteWord;
        return store.valueExists(key.storeName) ? store.readString(key.storeName) : QString();
    }
    // An unset key shows empty for every kind, never a default.
    if (!store.valueExists(key.storeName))
        return {};
    switch (key.kind) {
    case ConfigKind::Integer:
        return QString::number(store.readInteger(key.storeName));
    case ConfigKind::Switch:
        return store.readBool(key.storeName) ? QStringLiteral("on") : QStringLiteral("off");
    // Directory and Program keys are stored as plain strings.
    default:
        return store.readString(key.storeName);
    }
}

int ConfigCommands::set(const ConfigKey& key, const QString& value)
{
    SettingsStore& store = m_context.settings;
    QString refusal;
    // Each case either sets refusal or writes, never both. A refused value leaves the store
    // untouched.
    switch (key.kind) {
    case ConfigKind::Directory:
        // The value must have at least five characters and be an existing directory. It is stored
        // absolute, resolved against the current directory, with a trailing "/", so "queue" under
        // /srv becomes "/srv/queue/".
        if (value.size() < shortestBaseDirectory || !QFileInfo(value).isDir())
            refusal = QStringLiteral("%1 is not an existing directory of at least %2 characters")
                          .arg(value)
                          .arg(shortestBaseDirectory);
        else
            store.writeString(key.storeName, withSeparator(QFileInfo(value).absoluteFilePath()));
        break;
    case ConfigKind::Archive:
        // "delete" is tested before the directory check, so no such directory is needed. Only the
        // flag is written and the stored folder stays.
        if (value == deleteWord) {
            store.writeBool(deleteSetting, true);
        } else if (value.size() < shortestArchiveFolder || !QFileInfo(value).isDir()) {
            refusal = QStringLiteral("%1 is not an existing directory (or \"delete\")").arg(value);
        } else {
            // Choosing a folder clears the delete flag, so shown reports the folder again.
            store.writeString(key.storeName, withSeparator(QFileInfo(value).absoluteFilePath()));
            store.writeBool(deleteSetting, false);
        }
        break;
    case ConfigKind::Integer: {
        bool ok = false;
        // With frequency's range 1 to 9999, "0", "10000" and "abc" are all refused.
        const int number = value.toInt(&ok);
        if (!ok || number < key.minimum || number > key.maximum)
            refusal = QStringLiteral("%1 must be a whole number from %2 to %3").arg(key.name).arg(key.minimum).arg(key.maximum);
        else
            store.writeInteger(key.storeName, number);
        break;
    }
    case ConfigKind::Program: {
        // Written through the settings store, so quoted arguments survive its own quoting.
        const QStringList argv = QProcess::splitCommand(value);
        // A blank value skips the program check and is stored as an empty string. Otherwise only
        // the first word is looked up with findExecutable, and the rest is stored as typed,
        // trimmed.
        if (!value.trimmed().isEmpty() && (argv.isEmpty() || QStandardPaths::findExecutable(argv.first()).isEmpty()))
            refusal = QStringLiteral("%1 names no program that can be run (empty turns it off)").arg(value);
        else
            store.writeString(key.storeName, value.trimmed());
        break;
    }
    case ConfigKind::Switch: {
        const auto on = switchValue(value);
        if (!on) {
            refusal = QStringLiteral("%1 takes on or off").arg(key.name);
            break;
        }
        store.writeBool(key.storeName, *on);
        // Exclusions act only when this switch is turned on. Turning it off leaves the switches it
        // names unchanged.
        for (const QString& other : key.excludes) {
            if (*on)
                store.writeBool(other, false);
        }
        break;
    }
    }
    // Refusals go to err with the usage code. Nothing was written, so "nothing changed" holds.
    if (!refusal.isEmpty()) {
        m_context.err << QStringLiteral("trelvo config: %1; nothing changed\n").arg(refusal);
        return ExitCode::usage;
    }
    // flush is reached only after a value was written.
    store.flush();
    return ExitCode::ok;
}
