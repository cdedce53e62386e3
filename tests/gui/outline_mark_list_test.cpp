// The mark list bar in the real main window: it lists the bookmarked lines as
// an outline, follows the caret, moves the caret when an item is picked,
// toggles marks with Delete; Compare marks differences that it then lists.
#include <QApplication>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QtTest>
#include <functional>

#include "core/app/string_table.h"
#include "core/commands/command_router.h"
#include "core/frame/app_context.h"
#include "gui/compare/compare_command.h"
#include "gui/compare/compare_dialog.h"
#include "gui/frame/document_opener.h"
#include "gui/frame/main_window.h"
#include "gui/outline/mark_list_bar.h"
#include "gui/outline/outline_model.h"
#include "gui/view/document_window.h"
#include "gui/view/edit_widget.h"
#include "tests/support/fake_host.h"

using namespace tirn;
using commands::CommandId;

namespace {

struct Editor {
    QTemporaryDir dir;
    AppContext app;
    testing::FakeHost host;
    gui::MainWindow window{app, nullptr, &host};
    gui::MarkListBar* bar = new gui::MarkListBar(window);

    Editor() {
        setCurrentLanguage(UiLanguage::English);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) qFatal("the main window never appeared");
    }
    gui::DocumentWindow* open(const QString& name, const QByteArray& bytes, std::initializer_list<int> marked = {}) {
        const QString path = dir.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) return nullptr;
        f.close();
        gui::DocumentWindow* w = gui::openFileInWindow(window, QFile::encodeName(path).toStdString());
        if (!w) return nullptr;
        for (int n : marked) w->document().lines().lineAt(size_t(n))->flags |= LineBookmark;
        w->document().marksChanged = true;
        return w;
    }
    void activate(gui::DocumentWindow* w) {
        window.mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
    }
    QTreeView* tree() const { return bar->treeView(); }
    // The labels of the visible items under the root, in order, joined by "|".
    QString visibleItems() const {
        QStringList out;
        QAbstractItemModel* m = tree()->model();
        std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
            for (int r = 0; r < m->rowCount(parent); ++r) {
                const QModelIndex i = m->index(r, 0, parent);
                out << i.data().toString();
                if (tree()->isExpanded(i)) walk(i);
            }
        };
        walk(m->index(0, 0));
        return out.join('|');
    }
    QString currentItem() const { return tree()->currentIndex().data().toString(); }
};

}  // namespace

class MarkListTest : public QObject {
    Q_OBJECT
private slots:
    void listsFollowsAndMovesTheCaret() {
        Editor e;
        gui::DocumentWindow* w =
            e.open("manual.txt", "intro\n1. First\nbody\n1.1 Sub\nbody\n2. Second\nend\n", {1, 3, 5});
        QVERIFY(w);
        QVERIFY(!e.bar->isVisible());
        e.window.router().executeById(CommandId::MarkList);
        QVERIFY(e.bar->isVisible());
        QVERIFY(e.window.router().stateOf(CommandId::MarkList).checked);   // the menu item's check
        QCOMPARE(e.tree()->model()->index(0, 0).data().toString(), QString("manual.txt"));
        QCOMPARE(e.visibleItems(), QString("1. First|2. Second"));
        QVERIFY(e.bar->documentSelector()->currentText().startsWith("manual.txt ("));

        // The caret below a folded heading selects the folded item that holds it.
        w->view().goTo(4, 0);
        e.bar->followCaret();
        QCOMPARE(e.currentItem(), QString("1. First"));
        e.window.router().executeById(CommandId::OpenOne);
        QCOMPARE(e.visibleItems(), QString("1. First|1.1 Sub|2. Second"));
        e.bar->followCaret();
        QCOMPARE(e.currentItem(), QString("1.1 Sub"));

        // A click on an item moves the caret to its line; the focus stays in the list.
        const QModelIndex second = e.tree()->model()->index(1, 0, e.tree()->model()->index(0, 0));
        QCOMPARE(second.data().toString(), QString("2. Second"));
        e.tree()->setFocus();
        QTRY_VERIFY(e.tree()->visualRect(second).isValid());
        QTest::mouseClick(e.tree()->viewport(), Qt::LeftButton, {}, e.tree()->visualRect(second).center());
        QCOMPARE(w->view().caret().lineNo, size_t(5));
        QVERIFY(e.tree()->hasFocus());

        // Delete on "1. First" takes its section's marks; again brings them back.
        e.tree()->setCurrentIndex(e.tree()->model()->index(0, 0, e.tree()->model()->index(0, 0)));
        QTest::keyClick(e.tree(), Qt::Key_Delete);
        QVERIFY(!w->document().lines().lineAt(1)->bookmarked());
        QVERIFY(!w->document().lines().lineAt(3)->bookmarked());
        QTest::keyClick(e.tree(), Qt::Key_Delete);
        QVERIFY(w->document().lines().lineAt(3)->bookmarked());

        e.window.router().executeById(CommandId::MarkList);
        QVERIFY(!e.bar->isVisible());
        QVERIFY(!e.window.router().stateOf(CommandId::MarkList).checked);
    }

    void compareMarksTheDifferencesInBothDocuments() {
        Editor e;
        gui::DocumentWindow* a = e.open("a.txt", "one\ntwo\nthree\nfour\nfive\n", {0});
        gui::DocumentWindow* b = e.open("b.txt", "one\ntwo\nnew\nthree\nfour\nfive\n");
        QVERIFY(a && b);
        e.activate(b);
        e.activate(a);
        e.window.router().executeById(CommandId::MarkList);
        QString target;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<gui::CompareDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            target = dialog->findChild<QComboBox*>("CompareTarget")->currentText();
            dialog->accept();
        });
        gui::runCompare(e.window, [&] { e.bar->refresh(); });
        QVERIFY(target.startsWith("b.txt ("));   // the other of the last two windows
        QVERIFY(!a->document().lines().lineAt(0)->bookmarked());   // old marks give way
        QVERIFY(b->document().lines().lineAt(2)->bookmarked());
        QCOMPARE(e.host.shown.size(), size_t(1));
        QCOMPARE(QString::fromStdString(e.host.shown[0].text),
                 QString("The comparison is complete.\nDifferent lines are marked."));
        QCOMPARE(e.window.statusCode(), 1);
        e.activate(b);
        e.bar->followCaret();
        QCOMPARE(e.visibleItems(), QString("new"));

        // The listed document closes: the list lets go of it and shows the other.
        delete b->parentWidget();
        QTRY_COMPARE(e.tree()->model()->index(0, 0).data().toString(), QString("a.txt"));
    }
};

QTEST_MAIN(MarkListTest)
#include "outline_mark_list_test.moc"
