#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>

#include <vector>

#include "sites/site_register.h"

namespace velmora {

// A site as the register's table shows it.
struct RegisterRow {
    QString folder;
    QString name; // a damaged site's: its folder's name
    QString address;
    QString variant;      // "5+2"
    QString variantTitle; // "5 дискретных каналов + 2 термометра (Velmora_5ch_2ds_pwr_v1)"
    QString changed;      // "02.01.2027 22:10", this computer's time
    QString lastCheck;    // "03.01.2027 14:05 — совпадает"; empty when never checked
    QString problem;      // why a damaged site cannot be opened; empty for one that can
    bool recent = false;
    SearchableSite searched; // what the search looks in: the site's, or a damaged site's folder name
};

// The register's rows from `listed` (listSites) and the sites of `recent`
// (their folders, newest first) read elsewhere: the recent ones first, in
// their order, then the rest as listed. A recent folder found among the
// listed is shown once, first.
std::vector<RegisterRow> registerRows(const std::vector<RegisterEntry>& listed, const QStringList& recent,
                                      const std::vector<RegisterEntry>& recentElsewhere);

// The register's table: every site, or those the search finds (SiteSearch,
// prepared once per query), in the order of the rows given.
class SiteRegisterModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { NameColumn, AddressColumn, VariantColumn, ChangedColumn, LastCheckColumn, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    void setRows(std::vector<RegisterRow> rows);
    void setQuery(const QString& query);
    const QString& query() const { return query_; }

    // Every site, shown or not.
    int siteCount() const { return static_cast<int>(rows_.size()); }
    // Shown row `row`.
    const RegisterRow& site(int row) const { return rows_[shown_[static_cast<std::size_t>(row)]]; }
    // The shown row of the site in `folder`; -1 when it is not shown.
    int rowOf(const QString& folder) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void filter();

    std::vector<RegisterRow> rows_;
    std::vector<std::size_t> shown_;
    QString query_;
};

} // namespace velmora
