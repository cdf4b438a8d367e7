#include "window/qt_file_dialog.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLayout>
#include <QListView>
#include <QLocale>
#include <QScreen>
#include <QSplitter>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QStyle>
#include <QTreeView>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <numeric>

namespace velmora {

namespace {

// The columns of Qt's file list (QFileSystemModel).
enum Column { NameColumn, SizeColumn, TypeColumn, DateColumn };

// A name as long as a technician's firmware copies get; the name column
// shows it whole.
const char* const kLongName = "прошивка_сигнализации_Склад_на_ул_Ленина_12.hex";

// Where removable drives are mounted: udisks under /media/USER or
// /run/media/USER, by hand under /mnt.
const char* const kDriveFolders[] = {"/media/", "/run/media/", "/mnt/"};

QLocale russian()
{
    return QLocale(QLocale::Russian, QLocale::Russia);
}

// Qt's file list with the Size, Type and Date columns written in Russian
// whatever the system locale; sorting stays the file model's own (by the
// size and the time, not by these texts).
class RussianFileColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files)
            return QIdentityProxyModel::data(index, role);
        const QModelIndex file = mapToSource(index);
        switch (index.column()) {
        case SizeColumn:
            return files->isDir(file) ? QString() : fileSizeText(files->size(file));
        case TypeColumn:
            return fileTypeText(files->fileInfo(file));
        case DateColumn:
            return fileDateText(files->lastModified(file));
        default:
            return QIdentityProxyModel::data(index, role);
        }
    }
};

int textWidth(const QFontMetrics& metrics, std::initializer_list<QString> texts)
{
    int width = 0;
    for (const QString& text : texts)
        width = std::max(width, metrics.horizontalAdvance(text));
    return width;
}

// Each column as wide as the longest text it usually shows, and never
// narrower than its heading.
std::array<int, 4> columnWidths(const QTreeView& view)
{
    const QFontMetrics metrics(view.font());
    const int icon = view.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &view);
    const int margins = 3 * metrics.averageCharWidth(); // the cell's margins, the header's sort arrow
    const QDateTime lateDate(QDate(2027, 12, 28), QTime(23, 58));
    std::array<int, 4> widths = {
        icon + textWidth(metrics, {QString::fromUtf8(kLongName)}),
        textWidth(metrics, {fileSizeText(1023), fileSizeText(1024 * 1024 - 1), fileSizeText(1024LL * 1024 * 1024 - 1)}),
        textWidth(metrics, {QStringLiteral("Папка"), QStringLiteral("Файл JPEG")}),
        textWidth(metrics, {fileDateText(lateDate)}),
    };
    for (int column = NameColumn; column <= DateColumn; ++column)
        widths[column] = std::max(view.header()->sectionSizeHint(column), widths[column] + margins);
    return widths;
}

// The user's folders and the removable drives that are there now, each once.
QList<QUrl> places()
{
    QStringList folders;
    for (QStandardPaths::StandardLocation location :
         {QStandardPaths::DesktopLocation, QStandardPaths::DocumentsLocation, QStandardPaths::DownloadLocation})
        folders << QStandardPaths::writableLocation(location);
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        if (volume.isValid() && volume.isReady() && !volume.isRoot() &&
            std::any_of(std::begin(kDriveFolders), std::end(kDriveFolders),
                        [&root](const char* folder) { return root.startsWith(QLatin1String(folder)); }))
            folders << root;
    }
    QList<QUrl> urls;
    for (const QString& folder : folders) {
        const QUrl url = QUrl::fromLocalFile(QDir::cleanPath(folder));
        // The home folder is Qt's own bookmark already (Desktop is home without a desktop).
        if (!folder.isEmpty() && QFileInfo(folder).isDir() && QDir(folder) != QDir::home() && !urls.contains(url))
            urls << url;
    }
    return urls;
}

// The side bar as wide as its longest name, the dialog wide enough for the
// side bar and every column, and tall enough for a folder of firmware files,
// within the screen.
void fitToContents(QFileDialog& dialog)
{
    auto* splitter = dialog.findChild<QSplitter*>(QStringLiteral("splitter"));
    auto* sidebar = dialog.findChild<QListView*>(QStringLiteral("sidebar"));
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!splitter || !sidebar || !view || !dialog.layout())
        return;
    const QFontMetrics metrics(dialog.font());
    QStyle* style = dialog.style();
    const int frames = 4 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &dialog);
    int sidebarWidth = 0;
    for (int row = 0; row < sidebar->model()->rowCount(); ++row)
        sidebarWidth =
            std::max(sidebarWidth, metrics.horizontalAdvance(sidebar->model()->index(row, 0).data().toString()));
    sidebarWidth += style->pixelMetric(QStyle::PM_SmallIconSize, nullptr, sidebar) + 3 * metrics.averageCharWidth();
    sidebarWidth = std::min(sidebarWidth, 30 * metrics.averageCharWidth());

    const QMargins margins = dialog.layout()->contentsMargins();
    const std::array<int, 4> columns = columnWidths(*view);
    const int listWidth = std::accumulate(columns.begin(), columns.end(), 0) +
                          style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view) + frames;
    const QRect screen = dialog.screen()->availableGeometry();
    const int wanted = margins.left() + sidebarWidth + splitter->handleWidth() + listWidth + margins.right();
    const int width = std::min(std::max(dialog.width(), wanted), screen.width() * 9 / 10);
    const int height = std::min(std::max(dialog.height(), 36 * metrics.height()), screen.height() * 9 / 10);
    dialog.resize(width, height);
    splitter->setSizes({sidebarWidth, width - sidebarWidth});
}

} // namespace

bool isQtsOwnFileDialog(const QFileDialog& dialog)
{
    return dialog.layout() != nullptr;
}

void setUpQtFileDialog(QFileDialog& dialog)
{
    if (!isQtsOwnFileDialog(dialog))
        return;
    // Not the dialog's locale (setLocale): Qt's file list reads the system's.
    dialog.setProxyModel(new RussianFileColumns(&dialog));
    // The views take the proxy as a new model, which resets the columns' widths.
    if (auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        const std::array<int, 4> widths = columnWidths(*view);
        for (int column = NameColumn; column <= DateColumn; ++column)
            view->header()->resizeSection(column, widths[column]);
    }
}

int runFileDialog(QFileDialog& dialog)
{
    if (!isQtsOwnFileDialog(dialog))
        return dialog.exec();
    const QList<QUrl> bookmarks = dialog.sidebarUrls();
    QList<QUrl> added;
    for (const QUrl& place : places())
        if (!bookmarks.contains(place))
            added << place;
    dialog.setSidebarUrls(bookmarks + added);
    fitToContents(dialog);
    const int result = dialog.exec();
    // What the user bookmarked meanwhile stays, the places shown here go.
    QList<QUrl> kept = dialog.sidebarUrls();
    kept.removeIf([&added](const QUrl& url) { return added.contains(url); });
    dialog.setSidebarUrls(kept);
    return result;
}

QString fileSizeText(qint64 bytes)
{
    if (bytes >= 1024)
        return russian().formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat); // "4,9 кБ"
    // Qt's Russian data has "77 байты"; the number governs the word.
    const qint64 last = bytes % 10;
    const bool few = last >= 2 && last <= 4 && (bytes % 100 < 12 || bytes % 100 > 14);
    return russian().toString(bytes) + (few ? QStringLiteral(" байта") : QStringLiteral(" байт"));
}

QString fileTypeText(const QFileInfo& file)
{
    if (file.isRoot())
        return QStringLiteral("Диск");
    if (file.isDir())
        return QStringLiteral("Папка");
    const QString suffix = file.suffix();
    return suffix.isEmpty() ? QStringLiteral("Файл") : QStringLiteral("Файл ") + suffix.toUpper();
}

QString fileDateText(const QDateTime& time)
{
    return russian().toString(time, QLocale::ShortFormat);
}

} // namespace velmora
