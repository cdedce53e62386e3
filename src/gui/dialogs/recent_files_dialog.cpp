// "Recently Used 100": the file history as a sortable list; the chosen files
// are opened through the editor's openFile.
#include "gui/dialogs/recent_files_dialog.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>

#include "core/frame/app_context.h"
#include "gui/app/qt_text.h"

namespace tirn::gui {
namespace {

// Each row's full path is stored under this role as raw bytes. chosenPaths reads back the exact
// std::string, not the displayed text.
constexpr int kPathRole = Qt::UserRole;

// A zero time shows as an empty cell. Otherwise only the whole seconds of the timespec are used
// and shown as local short date and time.
QString timeText(userdata::FileTime t) {
    if (t == 0) return {};
    const timespec ts = userdata::timespecFromFileTime(t);
    const QDateTime local = QDateTime::fromSecsSinceEpoch(qint64(ts.tv_sec)).toLocalTime();
    const QLocale locale;
    return locale.toString(local.date(), QLocale::ShortFormat) + ' ' + locale.toString(local.time(), QLocale::ShortFormat);
}

// Decodes the bytes with Qt's local file name encoding, for display only.
QString fromPath(const std::string& p) { return QFile::decodeName(QByteArray::fromStdString(p)); }

}  // namespace

// The column captions come from one comma-separated string and are padded to four, so header and
// sort label lookups always find an entry. A stored sort column outside 1 to 4 falls back to
// column 2.
RecentFilesDialog::RecentFilesDialog(const std::vector<userdata::FileHistoryEntry>& history, AppContext& context,
                                     QWidget* parent)
    : QDialog(parent), rows_(userdata::recentRows(history)), context_(context) {
    setWindowTitle(qstr(90100));
    columnNames_ = qstr(53).split(',');
    while (columnNames_.size() < 4) columnNames_ << QString();
    list_ = new QTreeWidget(this);
    list_->setColumnCount(4);
    list_->setHeaderLabels(columnNames_.mid(0, 4));
    list_->setRootIsDecorated(false);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setAllColumnsShowFocus(true);
    list_->header()->setSectionsClickable(true);
    // Header sections are 0-based but sort columns are 1-based, so section 0 sorts by column 1.
    connect(list_->header(), &QHeaderView::sectionClicked, this, [this](int i) { sortBy(i + 1); });
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] { accept(); });
    sortLabel_ = new QLabel(this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(sortLabel_);
    bottom->addStretch();
    bottom->addWidget(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addLayout(bottom);
    resize(760, 420);
    const int stored = context_.settings.MRUSort;
    sortBy(stored >= 1 && stored <= 4 ? stored : 2);
}

// A DPI below 1 is treated as 96, so the width scaling never divides by zero.
int RecentFilesDialog::dpi() const {
    const int d = logicalDpiY();
    return d < 1 ? 96 : d;
}

// Widths are set once, on the first show, when the viewport has its real width. Stored widths are
// kept at 96 DPI and scaled up: 100 stored at 144 DPI gives 150 pixels. The defaults are already
// in pixels.
void RecentFilesDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (widthsSet_) return;
    widthsSet_ = true;
    auto stored = userdata::parseColumnWidths(context_.settings.MRUHead);
    std::array<int, 4> w = stored ? *stored : userdata::defaultColumnWidths(list_->viewport()->width());
    for (int i = 0; i < 4; ++i) list_->setColumnWidth(i, stored ? w[size_t(i)] * dpi() / 96 : w[size_t(i)]);
}

// Sorts rows_ itself and rebuilds the list, so the list order always follows the chosen column.
void RecentFilesDialog::sortBy(int column) {
    sortColumn_ = column;
    userdata::sortRecentRows(rows_, column);
    sortLabel_->setText(qstr(90101) + ' ' + columnNames_.value(column - 1));
    fill();
}

// Clearing and refilling drops the current selection.
void RecentFilesDialog::fill() {
    list_->clear();
    for (const auto& r : rows_) {
        auto* item = new QTreeWidgetItem(list_, {fromPath(r.fileName), fromPath(r.folder), timeText(r.lastOpen),
                                                 timeText(r.lastWrite)});
        item->setData(0, kPathRole, QByteArray::fromStdString(r.path));
    }
}

// Walks the rows in their displayed order, not the order in which they were selected.
std::vector<std::string> RecentFilesDialog::chosenPaths() const {
    std::vector<std::string> out;
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = list_->topLevelItem(i);
        if (item->isSelected()) out.push_back(item->data(0, kPathRole).toByteArray().toStdString());
    }
    return out;
}

// Runs for OK, Cancel and closing alike, so the widths and sort column are saved either way.
// Pixels are turned back into 96 DPI units, for example 150 pixels at 144 DPI becomes 100.
void RecentFilesDialog::done(int result) {
    std::array<int, 4> w{};
    for (int i = 0; i < 4; ++i) w[size_t(i)] = list_->columnWidth(i) * 96 / dpi();
    AppSettings& s = context_.settings;
    context_.store.setStringIfChanged("Others", "MRUHead", s.MRUHead, userdata::formatColumnWidths(w));
    context_.store.setIntIfChanged("Others", "MRUSort", s.MRUSort, sortColumn_);
    QDialog::done(result);
}

// Nothing is opened on cancel. Each chosen path is then passed to open in list order, whatever
// open returns.
void runRecentFilesDialog(QWidget* parent, AppContext& context, const std::function<bool(const std::string&)>& open) {
    RecentFilesDialog dialog(context.userData.history.files.records(), context, parent);
    if (dialog.exec() != QDialog::Accepted) return;
    for (const std::string& path : dialog.chosenPaths()) open(path);
}

}  // namespace tirn::gui
