#include "window/site_register_model.h"

#include <QApplication>
#include <QFont>
#include <QStyle>

#include <iterator>

#include "window/local_path.h"
#include "window/record_problem_text.h"
#include "window/site_history_text.h"

namespace velmora {

namespace {

const char* const kColumns[] = {"Объект", "Адрес", "Вариант", "Изменён", "Последняя проверка"};
const char* const kDamaged = "файл объекта не прочитан";
const char* const kRecentTip = "Открывался недавно";

// The same folder written either way ("a/b/", "a//b").
QString sameFolderKey(const QString& folder)
{
    return absolutePath(folder);
}

RegisterRow rowOf(const RegisterEntry& entry, bool recent)
{
    RegisterRow row;
    row.folder = pathFromEngine(entry.folder);
    row.recent = recent;
    if (entry.record) {
        const SiteRecord& record = *entry.record;
        row.name = QString::fromStdString(record.texts.name);
        row.address = QString::fromStdString(record.texts.address);
        const FirmwareVariantInfo& variant = variantInfo(record.variant);
        row.variant = QString::fromUtf8(variant.name.data(), static_cast<qsizetype>(variant.name.size()));
        row.variantTitle = QString::fromStdString(variantTitle(variant));
        row.changed = recordTimeText(record.changed);
        row.lastCheck = lastCheckText(record.history);
        row.searched = entry.searchable;
        return row;
    }
    row.name = fileNameOf(row.folder);
    row.address = QString::fromUtf8(kDamaged);
    row.problem = entry.error ? recordErrorText(*entry.error) : QString::fromUtf8(kDamaged);
    row.searched = entry.searchable; // the engine's: found by its folder's name
    return row;
}

} // namespace

std::vector<RegisterRow> registerRows(const std::vector<RegisterEntry>& listed, const QStringList& recent,
                                      const std::vector<RegisterEntry>& recentElsewhere)
{
    std::vector<RegisterRow> rows;
    std::vector<bool> taken(listed.size(), false);
    for (const QString& folder : recent) {
        const QString key = sameFolderKey(folder);
        bool found = false;
        for (std::size_t at = 0; at < listed.size() && !found; ++at)
            if (!taken[at] && sameFolderKey(pathFromEngine(listed[at].folder)) == key) {
                rows.push_back(rowOf(listed[at], true));
                taken[at] = found = true;
            }
        for (const RegisterEntry& entry : recentElsewhere)
            if (!found && sameFolderKey(pathFromEngine(entry.folder)) == key) {
                rows.push_back(rowOf(entry, true));
                found = true;
            }
    }
    for (std::size_t at = 0; at < listed.size(); ++at)
        if (!taken[at])
            rows.push_back(rowOf(listed[at], false));
    return rows;
}

void SiteRegisterModel::setRows(std::vector<RegisterRow> rows)
{
    beginResetModel();
    rows_ = std::move(rows);
    filter();
    endResetModel();
}

void SiteRegisterModel::setQuery(const QString& query)
{
    beginResetModel();
    query_ = query;
    filter();
    endResetModel();
}

void SiteRegisterModel::filter()
{
    shown_.clear();
    const SiteSearch search(query_.toStdString());
    for (std::size_t at = 0; at < rows_.size(); ++at)
        if (search.matches(rows_[at].searched))
            shown_.push_back(at);
}

int SiteRegisterModel::rowOf(const QString& folder) const
{
    for (std::size_t row = 0; row < shown_.size(); ++row)
        if (rows_[shown_[row]].folder == folder)
            return static_cast<int>(row);
    return -1;
}

int SiteRegisterModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

int SiteRegisterModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant SiteRegisterModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const RegisterRow& row = site(index.row());
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case NameColumn:
            return row.name;
        case AddressColumn:
            return row.address;
        case VariantColumn:
            return row.variant;
        case ChangedColumn:
            return row.changed;
        case LastCheckColumn:
            return row.lastCheck;
        default:
            return {};
        }
    case Qt::ToolTipRole:
        if (!row.problem.isEmpty())
            return row.problem;
        if (index.column() == VariantColumn)
            return row.variantTitle;
        return row.recent ? QStringLiteral("%1\n%2").arg(fullPath(row.folder), QString::fromUtf8(kRecentTip))
                          : fullPath(row.folder);
    case Qt::DecorationRole:
        if (index.column() == NameColumn && !row.problem.isEmpty())
            return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
        return {};
    case Qt::FontRole:
        if (row.recent) {
            QFont bold = QApplication::font();
            bold.setBold(true);
            return bold;
        }
        return {};
    default:
        return {};
    }
}

QVariant SiteRegisterModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= static_cast<int>(std::size(kColumns)))
        return QAbstractTableModel::headerData(section, orientation, role);
    return QString::fromUtf8(kColumns[section]);
}

} // namespace velmora
