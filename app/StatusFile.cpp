// Status file: temporary file, flushed, then renamed over the old one.
#include "app/StatusFile.h"

#include <QSaveFile>

StatusFile::StatusFile(QString path) : m_path(std::move(path)) {}

bool StatusFile::write(const QByteArray& text)
{
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(text) != text.size()) {
        file.cancelWriting();
        file.commit();
        return false;
    }
    return file.commit();
}
