// DirectoryChooserForm: the folder list shows the open folder's path from the root and its sub-folders; one
// click opens a folder. Drives are the mounted file systems.
#include "platform/qt/DirectoryChooserForm.h"

#include "platform/DirectoryChooserEvents.h"
#include "platform/qt/IndentedItemDelegate.h"

#include "ui_DirectoryChooserForm.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QScreen>
#include <QStorageInfo>
#include <QStyle>

namespace {
// Each list item keeps its absolute folder path under this role and its indentation level under
// the next one; openItem and openHighlightedFolder compare the stored path with m_folder.
constexpr int pathRole = Qt::UserRole;
constexpr int levelRole = Qt::UserRole + 1;
// At 12 pixels per level, a folder three levels below the root is drawn 36 pixels in.
constexpr int indentPixels = 12;
const QColor silver(192, 192, 192);

// Maps a Qt key code to the chooser's three kinds of key: Return and the keypad's Enter both count
// as Return, and every other key counts as Other.
DirectoryChooserEvents::Key keyOf(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return DirectoryChooserEvents::Key::Return;
    case Qt::Key_Escape:
        return DirectoryChooserEvents::Key::Escape;
    default:
        return DirectoryChooserEvents::Key::Other;
    }
}
} // namespace

DirectoryChooserForm::DirectoryChooserForm(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_ui(std::make_unique<Ui::DirectoryChooserForm>())
{
    // setupUi must come first, because every later step reads the designed widgets and
    // setFixedSize locks in the designed size.
    m_ui->setupUi(this);
    setFixedSize(size());
    QPalette silverPalette = palette();
    silverPalette.setColor(QPalette::Window, silver);
    setPalette(silverPalette);
    m_ui->BNesc->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    // The designed text becomes the full label that showFolderLabel elides; without it, the first
    // resize would blank the label.
    m_folderLabel = m_ui->LBdir->text();

    // Each button only forwards to the events sink, so clicks before setEvents do nothing.
    connect(m_ui->BNapply, &QToolButton::clicked, this, [this] {
        if (m_events)
            m_events->applyChoice();
    });
    connect(m_ui->BNnewDir, &QToolButton::clicked, this, [this] {
        if (m_events)
            m_events->offerNewFolder();
    });
    connect(m_ui->BNesc, &QToolButton::clicked, this, [this] {
        if (m_events)
            m_events->cancel();
    });
    // Choosing a drive opens its root, which fillDrives stored as the item's data;
    // setCurrentFolder ignores a root that is no longer a directory.
    connect(m_ui->DriveComboBox1, &QComboBox::activated, this,
            [this](int index) { setCurrentFolder(m_ui->DriveComboBox1->itemData(index).toString()); });

    // Indented by drawing, so the names themselves are what the list's type-ahead finds.
    m_ui->DirList->setItemDelegate(new IndentedItemDelegate(levelRole, indentPixels, m_ui->DirList));
    // Mouse releases arrive at the list's viewport rather than the list, so the filter goes there;
    // each designed child also gets it, so key presses and releases reach eventFilter whichever
    // control has the focus.
    m_ui->DirList->viewport()->installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
    // Drives are filled before showFolders so the box already selects the root holding m_folder,
    // which starts as "/".
    fillDrives();
    showFolders();
}

DirectoryChooserForm::~DirectoryChooserForm() = default;

void DirectoryChooserForm::show()
{
    // The dialog is centred on its screen only the first time; later showings keep wherever it was
    // moved.
    if (!m_placed) {
        if (const QScreen* screen = QWidget::screen())
            move(screen->availableGeometry().center() - rect().center());
        m_placed = true;
    }
    // Clearing here makes eventFilter act only on keys pressed during this showing.
    m_keysDown.clear();
    // Refilled on every showing, since volumes may have been mounted or unmounted while the dialog
    // was hidden.
    fillDrives();
    QWidget::show();
    raise();
    activateWindow();
    // The focus starts in the folder list, so Return and type-ahead act on it at once.
    m_ui->DirList->setFocus();
}

void DirectoryChooserForm::hide()
{
    QWidget::hide();
}

void DirectoryChooserForm::setSubTitle(const QString& text)
{
    m_ui->LBsubTitle->setText(text);
}

QString DirectoryChooserForm::subTitle() const
{
    return m_ui->LBsubTitle->text();
}

void DirectoryChooserForm::setFolderLabel(const QString& text)
{
    m_folderLabel = text;
    showFolderLabel();
}

void DirectoryChooserForm::setCurrentFolder(const QString& path)
{
    const QFileInfo folder(path);
    // A path that is not an existing directory leaves the folder, list and drive box unchanged.
    if (!folder.isDir())
        return;
    // Made absolute and cleaned, so "/usr/lib/../share/" becomes "/usr/share"; the drive box
    // follows to that folder's mount root when the root is listed.
    m_folder = QDir::cleanPath(folder.absoluteFilePath());
    const QString root = QStorageInfo(m_folder).rootPath();
    const int drive = m_ui->DriveComboBox1->findData(root);
    if (drive >= 0)
        m_ui->DriveComboBox1->setCurrentIndex(drive);
    showFolders();
}

void DirectoryChooserForm::setNewFolderButtonEnabled(bool enabled)
{
    m_ui->BNnewDir->setEnabled(enabled);
}

bool DirectoryChooserForm::isNewFolderButtonEnabled() const
{
    return m_ui->BNnewDir->isEnabled();
}

QString DirectoryChooserForm::newFolderName() const
{
    return m_ui->EDnewDir->text();
}

void DirectoryChooserForm::setNewFolderName(const QString& name)
{
    m_ui->EDnewDir->setText(name);
}

void DirectoryChooserForm::setNewFolderEditVisible(bool visible)
{
    m_ui->EDnewDir->setVisible(visible);
}

bool DirectoryChooserForm::isNewFolderEditVisible() const
{
    // isHidden reads the edit's own flag, so this stays true while the whole dialog is hidden,
    // unlike isVisible.
    return !m_ui->EDnewDir->isHidden();
}

void DirectoryChooserForm::focusNewFolderEdit()
{
    m_ui->EDnewDir->setFocus();
}

void DirectoryChooserForm::closeEvent(QCloseEvent* event)
{
    // The close is always accepted, and the events sink learns of it afterwards.
    event->accept();
    if (m_events)
        m_events->closed();
}

bool DirectoryChooserForm::eventFilter(QObject* watched, QEvent* event)
{
    // A release on the viewport opens the current item and then reports a pick, even when the item
    // is the folder already open; the event still goes on to the list.
    if (watched == m_ui->DirList->viewport() && event->type() == QEvent::MouseButtonRelease) {
        // The press has selected the item under the mouse; the release opens it.
        if (QListWidgetItem* item = m_ui->DirList->currentItem())
            openItem(item);
        if (m_events)
            m_events->pickListedFolder();
        return false;
    }
    // Only a first, non-repeated press is recorded; presses are never consumed.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!key->isAutoRepeat())
            m_keysDown.insert(key->key());
        return false;
    }
    if (event->type() != QEvent::KeyRelease)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // A release counts only when its press was recorded during this showing and a sink is set;
    // removing the key means each press answers once.
    if (key->isAutoRepeat() || !m_keysDown.remove(key->key()) || !m_events)
        return false;
    // Return on a folder the arrow keys or typing highlighted opens it, as a click does; Return on the
    // open folder confirms it.
    if (watched == m_ui->DirList && keyOf(key->key()) == DirectoryChooserEvents::Key::Return &&
        openHighlightedFolder())
        return true;
    // The form sees the key before the focused control.
    m_events->keyReleased(keyOf(key->key()));
    // In the new-folder edit, the release is also reported as a new-folder key and consumed;
    // elsewhere it goes on to its control.
    if (watched == m_ui->EDnewDir) {
        m_events->newFolderKeyReleased(keyOf(key->key()));
        return true;
    }
    return false;
}

void DirectoryChooserForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The label's width can change with the layout, so the elided text is recomputed after the
    // base class has handled the resize.
    showFolderLabel();
}

void DirectoryChooserForm::fillDrives()
{
    QStringList roots;
    // Only valid, ready volumes whose root is a directory are listed; "/" is added if missing, so
    // the box is never empty.
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && volume.isReady() && QFileInfo(volume.rootPath()).isDir())
            roots.append(volume.rootPath());
    }
    if (!roots.contains(QStringLiteral("/")))
        roots.append(QStringLiteral("/"));
    roots.sort();
    // Sorting first and then removing duplicates drops a root that is mounted more than once.
    roots.removeDuplicates();

    m_ui->DriveComboBox1->clear();
    for (const QString& root : roots) {
        const QString name = QStorageInfo(root).displayName();
        // A root whose display name is empty or equal to the root shows just the root; otherwise
        // it shows, for example, "/mnt/usb   [STICK]".
        const QString label =
            name.isEmpty() || name == root ? root : root + QStringLiteral("   [") + name + u']';
        m_ui->DriveComboBox1->addItem(style()->standardIcon(QStyle::SP_DriveHDIcon), label, root);
    }
    // Selects the drive holding m_folder, or the first entry when that root is not listed.
    const int drive = m_ui->DriveComboBox1->findData(QStorageInfo(m_folder).rootPath());
    m_ui->DriveComboBox1->setCurrentIndex(drive >= 0 ? drive : 0);
}

void DirectoryChooserForm::showFolders()
{
    QListWidget* list = m_ui->DirList;
    // The list is rebuilt from scratch: one open-icon item per path component from "/" down, then
    // the open folder's direct sub-folders one level deeper.
    list->clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);

    // The open folder's path from the root, each level one step further in.
    const QStringList names = m_folder.split(u'/', Qt::SkipEmptyParts);
    // For "/usr/share" the items are "/" at level 0, "usr" ("/usr") at 1 and "share"
    // ("/usr/share") at 2, followed by the sub-folders at level 3.
    QString path = QStringLiteral("/");
    int level = 0;
    auto* item = new QListWidgetItem(open, QStringLiteral("/"), list);
    item->setData(pathRole, path);
    item->setData(levelRole, level);
    for (const QString& name : names) {
        // The root path already ends in '/', so the first component is appended without another
        // slash.
        path = path.endsWith(u'/') ? path + name : path + u'/' + name;
        item = new QListWidgetItem(open, name, list);
        item->setData(pathRole, path);
        item->setData(levelRole, ++level);
    }
    // The last path item is the open folder itself; for "/" it is the root item.
    QListWidgetItem* current = item;

    const QDir folder(m_folder);
    // Sub-folders are sorted by name, ignoring case, with "." and ".." left out; a folder that
    // cannot be read lists none.
    for (const QString& sub :
         folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        auto* subItem = new QListWidgetItem(closed, sub, list);
        subItem->setData(pathRole, folder.filePath(sub));
        subItem->setData(levelRole, level + 1);
    }
    // The open folder is selected and scrolled into view, and openHighlightedFolder treats this
    // selection as "nothing new highlighted".
    list->setCurrentItem(current);
    list->scrollToItem(current);
}

bool DirectoryChooserForm::openHighlightedFolder()
{
    QListWidgetItem* item = m_ui->DirList->currentItem();
    // Returns false with no current item or when the current item is the open folder, so Return
    // then falls through to keyReleased as a confirmation.
    if (!item || item->data(pathRole).toString() == m_folder)
        return false;
    openItem(item);
    // Reached only from eventFilter after m_events was checked, which this call relies on.
    m_events->pickListedFolder();
    return true;
}

void DirectoryChooserForm::openItem(QListWidgetItem* item)
{
    const QString path = item->data(pathRole).toString();
    // An item with no path, or with the path already open, is ignored, so clicking the open folder
    // does not rebuild the list.
    if (!path.isEmpty() && path != m_folder)
        setCurrentFolder(path);
}

void DirectoryChooserForm::showFolderLabel()
{
    QLabel* label = m_ui->LBdir;
    // Shows the label elided in the middle to fit its current width, for example
    // "/home/…/reports"; the tooltip keeps the full text.
    label->setText(label->fontMetrics().elidedText(m_folderLabel, Qt::ElideMiddle, label->width()));
    label->setToolTip(m_folderLabel);
}
