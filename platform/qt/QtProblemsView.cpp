// Problems view: a list widget of our own in the main window, the tray's tip and icon.
#include "platform/qt/QtProblemsView.h"

#include <QBoxLayout>
#include <QListWidget>
#include <QMainWindow>
#include <QPainter>
#include <QSystemTrayIcon>

namespace {
// Rows the problem list shows before it scrolls.
constexpr int visibleRows = 4;

/// The normal icon with a red dot in its lower right quarter.
QIcon markedIcon(const QIcon& icon)
{
    QIcon marked;
    // Drawn at four sizes so the tray can pick the one that fits. For example, at 32 the dot has a
    // diameter of 16, sits at 15,15 and has a white rim 2 wide.
    for (const QSize size : {QSize(16, 16), QSize(22, 22), QSize(32, 32), QSize(48, 48)}) {
        QPixmap pixmap = icon.pixmap(size);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::white, std::max(1, size.width() / 16)));
        painter.setBrush(QColor(0xd0, 0x10, 0x10));
        const int diameter = size.width() / 2;
        painter.drawEllipse(size.width() - diameter - 1, size.height() - diameter - 1, diameter, diameter);
        painter.end();
        marked.addPixmap(pixmap);
    }
    return marked;
}
} // namespace

// The normal tip and icon are captured now, so they must be set on the tray before this view is
// created.
QtProblemsView::QtProblemsView(QMainWindow& window, QSystemTrayIcon& tray)
    : m_list(new QListWidget(window.centralWidget())), m_tray(tray), m_normalTip(tray.toolTip()),
      m_normalIcon(tray.icon()), m_problemIcon(markedIcon(tray.icon()))
{
    m_list->setObjectName(QStringLiteral("ProblemList"));
    m_list->setToolTip(QStringLiteral("Problems that need a person; each goes away by itself when it is over"));
    m_list->setStyleSheet(QStringLiteral("QListWidget { color: #b00000; }"));
    // One row more than visibleRows, to leave room for the frame. With a 16-pixel font line the
    // limit is 80.
    m_list->setMaximumHeight(m_list->fontMetrics().height() * (visibleRows + 1));
    m_list->setVisible(false);
    if (auto* layout = qobject_cast<QBoxLayout*>(window.centralWidget()->layout()))
        layout->addWidget(m_list);
}

void QtProblemsView::showProblems(const QStringList& lines)
{
    m_list->clear();
    m_list->addItems(lines);
    // Hidden when there are no problems, so the list takes no space.
    m_list->setVisible(!lines.isEmpty());
    m_tray.setToolTip(lines.isEmpty() ? m_normalTip : m_normalTip + u'\n' + lines.join(u'\n'));
    m_tray.setIcon(lines.isEmpty() ? m_normalIcon : m_problemIcon);
}
