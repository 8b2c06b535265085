/*
 * Drives the program as an operator would, from start-up and login through lists, searches,
 * bookings, card changes, messages and reminders, and times each case, mostly beside a floor that
 * steps SQL directly on a connection of its own. Run holds what the cases share: the data module,
 * the floor connection and the growing list of figures. Start-up creates the data module and the
 * windows, so it comes first, and the member cases lift their filters and go back to page 0 for
 * whoever follows. Several cases write to the database for real. Maintenance comes last, after Run
 * has closed its connections, because it replaces the file.
 */
#include "operations.h"
#include "checkout_bench.h"

#include "maintenance.h"

#include "counted_exchange_bench.h"

#include "app/TLoginForm.h"
#include "app/TmainForm.h"
#include "app/all_windows.h"
#include "app/main_pages.h"
#include "counter_operations.h"
#include "counter_steps.h"
#include "floor.h"
#include "members/MemberTreePage.h"
#include "members/card_operations.h"
#include "members/counted_recharge.h"
#include "members/member_records.h"
#include "members/member_search.h"
#include "points/points_goods_tree.h"
#include "quiet_prompter.h"
#include "reminders/TmrtxForm.h"
#include "reminders/daily_reminders.h"
#include "reminders/event_reminders.h"
#include "reminders/event_rows.h"
#include "reminders/expiry_reminders.h"
#include "reminders/reminder_settings.h"
#include "return_operations.h"
#include "sales/CheckoutPage.h"
#include "sms/TfsdxForm.h"
#include "sms/gateway_protocol.h"
#include "sms/sms_account.h"
#include "sms/sms_gateway.h"
#include "sms/sms_members.h"
#include "sms/sms_sending.h"
#include "sms_gateway.h"
#include "statistics_bench.h"
#include "statistics_memory.h"
#include "store/data_module.h"
#include "store/installation.h"
#include "store/prompter.h"
#include "store/session.h"
#include "store/values.h"
#include "ui/data_grid.h"
#include "ui/main_page.h"
#include "ui/window_registry.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QTreeView>

#include <memory>

namespace {

// A parameter set of one entry. The name is given without the colon it has in the SQL text:
// Param("hykh", card) fills :hykh.
Params Param(const char* name, const QVariant& value)
{
    return {{QString::fromUtf8(name), value}};
}

// One pass over the cases on one program folder. The object owns the data module and the floor
// connection, so both engines' handles on the file live exactly as long as it does.
class Run {
public:
    Run(const QString& folder, const BenchScale& scale, int repeat)
        : folder_(folder), path_(DatabasePath(folder)), scale_(scale), repeat_(repeat), floor_(path_, kBenchKey)
    {
        // From here on the program's questions go to prompter_, so no case stops at a message
        // waiting for an operator. The former prompter is kept for the destructor to put back.
        previous_ = Prompter::install(&prompter_);
    }
    // Teardown goes against the order of creation. The windows go first because their grids show
    // views that belong to the data module, then the module closes. The former prompter returns
    // last, so that a question asked during the teardown still meets the quiet one, and before
    // prompter_ itself is destroyed.
    ~Run()
    {
        WindowRegistry::instance().destroyAll();
        dm_.reset();
        Prompter::install(previous_);
    }

    // The order is part of the measurement. startUp creates dm_, without which dm() and db() have
    // nothing to refer to, login brings up the main window, and reload shows each page once so
    // that later cases do not pay for a first showing.
    QList<Figure> all()
    {
        startUp();
        login();
        reload();
        // The member lists are fetched to the end, as after the operator looked at them.
        figures_ << StatisticsWindowsMemory();
        lists();
        filter();
        memberSearch();
        // The walk-in card has to be named here, because memberWithMostBills leaves it out of its
        // count.
        cardLookup(QStringLiteral("0000"), "walk-in card 0000");
        cardLookup(memberWithMostBills(), "member with most bills");
        // The cast is unchecked: page 0 of the main window has to be the checkout page.
        figures_.append(CheckoutFigures(dm(), floor_, *static_cast<CheckoutPage*>(Window<TmainForm>().page(0)),
                                        memberWithMostBills(), repeat_));
        // The cases above mostly read. From this one on bookings, new members, recharges and card
        // changes alter the data, which is why the member with the most bills is looked up again
        // for each case instead of being kept in a field.
        refreshAfterBooking();
        memberRecords();
        cardOperations();
        smsGroupSending();
        figures_ << CountedAndExchangeFigures(dm(), floor_, memberWithMostBills(), repeat_);
        figures_ << RunCounterOperations(dm(), floor_, memberWithMostBills(), repeat_);
        figures_ << RunReturnOperations(dm(), floor_, memberWithMostBills(), repeat_);
        statistics();
        reminders();
        return figures_;
    }

private:
    // Valid only after startUp has filled dm_. Each start-up run replaces the object, so a
    // reference to one of its views must not be kept across startUp.
    TglossdeskDMForm& dm() { return *dm_; }
    Database& db() { return dm_->mainADOC; }
    void add(Figure figure) { figures_.append(std::move(figure)); }
    void stepView(const View& view, const Params& params) { StepView(floor_, view, params); }

    // The floor runs stepGoodsTree, which asks db() for the categories, so dm_ must already be
    // there when the floor is stepped: the program's side has to have run at least once before it.
    void startUp()
    {
        // What start-up reads before the login window shows, stepped directly.
        auto floor = [this] {
            OpenAndClose(path_, kBenchKey);
            for (const char* sql : {"select [版本] from [数据库版本]", "select [操作人员] from [操作人员] order by [rowid]",
                                    "select * from [短信设置]", "select * from [积分设置]",
                                    "select [类别名称] from [商品类别] order by [编号]"})
                floor_.Step(QString::fromUtf8(sql));
            stepGoodsTree();
        };
        // Every run begins with nothing open. The windows go before the data module whose views
        // they show, then both are built anew. processEvents lets the login window be laid out and
        // painted within the timed part.
        auto ours = [this] {
            WindowRegistry::instance().destroyAll();
            dm_.reset();
            dm_ = std::make_unique<TglossdeskDMForm>();
            dm_->OpenDatabase(folder_);
            CreateAllWindows();
            Window<TLoginForm>().show();
            QCoreApplication::processEvents();
        };
        // A start-up is long, so it is repeated three times at most: with repeat_ 10 it runs 3
        // times, with repeat_ 2 it runs twice.
        add(Compare(QStringLiteral("start-up to the login window"), ours, floor, std::min(repeat_, 3)));
        figures_.last().note = QStringLiteral("memory %1 MB").arg(ResidentMegabytes(), 0, 'f', 0);
        add(Compare(QStringLiteral("points page goods tree (start-up part)"), [this] { LoadPointsGoodsTree(db()); },
                    [this] { stepGoodsTree(); }, repeat_));
    }

    // One statement for the categories and one more for each category, so 8 categories make 9
    // steps on the floor connection.
    void stepGoodsTree()
    {
        // The names come through the program's connection because Step gives back only a row count
        // and keeps no values.
        const RowSet categories = db().QueryRows(QStringLiteral("select [类别名称] from [商品类别] order by [编号]"));
        floor_.Step(QStringLiteral("select * from [商品类别] order by [编号]"));
        for (const QString& name : categories.texts(0))
            floor_.Step(QStringLiteral("select [商品编号],[商品名称],[预售单价] from [商品信息] where [所属类别]=:sslb "
                                       "order by [编号]"),
                        Param("sslb", name));
    }

    // Logs in with the initial super user password, so the program folder must still have that
    // one. It leaves the main window open for the cases that follow.
    void login()
    {
        TLoginForm& form = Window<TLoginForm>();
        form.passwordField()->setText(InitialSuperUserPassword());
        // The daily reminder window closes as soon as it has been shown.
        bool reminded = false;
        // Run once only: a login takes the program from the login window to the main window, and a
        // second run would not start from the same state.
        const double ms = MedianMs([&form, &reminded] {
            // Queued before Login, because a modal reminder window would keep that call from
            // returning until something closes it. The zero timer fires in whichever event loop
            // runs first, that window's own or processEvents below.
            QTimer::singleShot(0, [&reminded] {
                TmrtxForm& daily = Window<TmrtxForm>();
                // Read before reject, which hides the window and would make the answer false every
                // time.
                reminded = daily.isVisible();
                daily.reject();
            });
            form.Login();
            QCoreApplication::processEvents();
        }, 1, false);
        TmainForm& main = Window<TmainForm>();
        // A fixed size gives the repaints of the later cases the same area to fill on any screen.
        main.resize(1024, 768);
        // The -1 in the floor's place marks a case that is timed alone, here because a login has
        // no single set of statements to set beside it.
        add({QStringLiteral("login to the main window and the daily reminders shown"), ms, -1,
             QStringLiteral("password hash check included; daily reminders %1; memory %2 MB")
                 .arg(reminded ? QStringLiteral("shown") : QStringLiteral("none"))
                 .arg(ResidentMegabytes(), 0, 'f', 0)});
    }

    // Times the reload as the program does it, then the opening of all its lists at once for
    // contrast. Afterwards it brings the pages into the state the later cases start from.
    void reload()
    {
        TmainForm& main = Window<TmainForm>();
        add({QStringLiteral("ReloadAllViews, checkout page shown"), MedianMs([&main] { main.ReloadAllViews(); }, repeat_), -1,
             QStringLiteral("hidden pages wait until shown")});
        // Every list of the twelve steps opened at once, as a reload did before the lists waited for their pages.
        QList<std::pair<View*, Params>> steps;
        // Twelve lists open without parameters. The four below depend on a card or a bill number.
        for (View* view : {&dm().ADODS_czkdj, &dm().ADODS_yhfs, &dm().ADODS_splb, &dm().ADODS_dhsp, &dm().ADODS_spxx,
                           &dm().ADODS_spxm, &dm().ADODS_jfsp, &dm().ADODS_ygxx, &dm().ADODS_hyxx, &dm().ADODS_hydjxx,
                           &dm().ADODS_tmpsjtx, &dm().ADODS_tmpgrtx})
            steps.append(std::pair<View*, Params>(view, {}));
        // The no-match key stands for no member chosen yet: the statements still run and are
        // timed, but are meant to find no rows.
        for (View* view : {&dm().ADOQ_xfxx, &dm().ADOQ_gzd, &dm().ADOQ_jfhsp})
            steps.append(std::pair<View*, Params>(view, Param("hykh", kNoMatchKey)));
        steps.append(std::pair<View*, Params>(&dm().ADOQ_xfspxx, Param("xfbh", kNoMatchKey)));
        add(Compare(QStringLiteral("all twelve reload steps opened at once"),
                    [&steps] {
                        for (auto& [view, params] : steps)
                            view->Open(params);
                    },
                    [&steps, this] {
                        for (auto& [view, params] : steps)
                            stepView(*view, params);
                    },
                    repeat_));
        // Open fetches only the first page of a long list. The rest is fetched here, outside the
        // timing, so that the memory figure below counts both member lists in full.
        dm().ADODS_hyxx.FetchAll();
        dm().ADODS_hydjxx.FetchAll();
        figures_.last().note = QStringLiteral("memory %1 MB with both member lists fetched to the end").arg(ResidentMegabytes(), 0, 'f', 0);
        // A hidden page puts off its loading until it is shown. Showing each page once here,
        // untimed, keeps that work out of the cases that visit the pages later.
        for (int index : kReloadOrder) {
            main.showPage(index);
            QCoreApplication::processEvents();
        }
        // Back to the checkout page, the one an operator has in front of him and the one the next
        // cases expect.
        main.showPage(0);
    }

    // Opens each list of the data module that can be opened by itself, and for those that page,
    // also fetches them to the end. The two figures together tell how much of the cost the paging
    // puts off.
    void lists()
    {
        for (View* view : dm().views()) {
            // A colon in the statement means that it takes a parameter, for which there is no
            // value here. An empty statement has nothing to open.
            if (view->statement().contains(QLatin1Char(':')) || view->statement().isEmpty())
                continue;
            Figure figure = Compare(QStringLiteral("open ") + view->name(), [view] { view->Open(); },
                                    [view, this] { stepView(*view, {}); }, repeat_);
            // Bytes are divided by a million and shown to one decimal, so 2340000 bytes read as
            // 2.3 MB. The figures describe the view as the last run left it, with its first page
            // only if it pages.
            figure.note = QStringLiteral("%1 rows, %2 MB held").arg(view->rowCount()).arg(view->bytesHeld() / 1e6, 0, 'f', 1);
            add(figure);
            // True only when the first Open left rows behind, so short lists get a single figure.
            if (view->canFetchMore()) {
                // Open belongs inside the run: without it the second run would find the list
                // already complete and time nothing. The floor steps the plain statement once
                // through, without pages.
                Figure all = Compare(QStringLiteral("  then the rest of ") + view->name() + QStringLiteral(", page by page"),
                                     [view] { view->Open(); view->FetchAll(); },
                                     [view, this] { floor_.Step(view->statement()); }, std::min(repeat_, 3));
                all.note = QStringLiteral("%1 rows, %2 MB held; floor: the whole statement")
                               .arg(view->rowCount()).arg(view->bytesHeld() / 1e6, 0, 'f', 1);
                add(all);
            }
        }
    }

    // A list opened and shown in a grid of a page's size.
    static void OpenInGrid(View& list, DataGrid& grid)
    {
        list.Open();
        grid.setView(&list);
        grid.resize(1000, 500);
        grid.show();
        // Delivers the show and layout events now, so that the first timed repaint works on a grid
        // that is already laid out.
        QCoreApplication::processEvents();
    }

    // Times narrowing a list that is already open, so no statement stands beside it as a floor.
    // The texts run from one that fits many rows to one that fits few, and include digits and a
    // plate prefix in small letters, since the filter looks through all six columns.
    void filter()
    {
        // The checkout page's member browser: six columns, narrowed as the operator types.
        View& members = dm().ADODS_xfhy;
        DataGrid grid;
        OpenInGrid(members, grid);
        const QStringList columns = {QStringLiteral("会员卡号"), QStringLiteral("会员姓名"), QStringLiteral("会员等级"),
                                     QStringLiteral("车牌号码"), QStringLiteral("联系电话"), QStringLiteral("联系地址")};
        const QStringList typed = {QStringLiteral("王"), QStringLiteral("王芳"), QStringLiteral("1"), QStringLiteral("13"),
                                   QStringLiteral("粤b")};
        for (const QString& text : typed) {
            const double ms = MedianMs([&] {
                members.setFilter(columns, text);
                // repaint paints before it returns, where update would only queue the painting and
                // leave it out of the measured time.
                grid.viewport()->repaint();
            }, repeat_);
            add({QStringLiteral("filter keystroke \"%1\" over all members, repainted").arg(text), ms, -1,
                 QStringLiteral("%1 of %2 rows shown").arg(members.rowCount()).arg(scale_.members + 1)});
        }
        // The view belongs to the data module and outlives this grid, so a filter left on it would
        // narrow the list for the checkout cases.
        members.clearFilter();
        // The member page's quick search over the whole member list.
        View& all = dm().ADODS_hyxx;
        all.Open();
        grid.setView(&all);
        const double ms = MedianMs([&] {
            all.setFilter({QStringLiteral("会员卡号"), QStringLiteral("会员姓名")}, QStringLiteral("李"));
            grid.viewport()->repaint();
        }, repeat_);
        add({QStringLiteral("member page quick search \"李\", repainted"), ms, -1, QStringLiteral("%1 rows shown").arg(all.rowCount())});
        all.clearFilter();
    }

    // The advanced member query on the member page's list and the referral tree.
    void memberSearch()
    {
        View& all = dm().ADODS_hyxx;
        DataGrid grid;
        OpenInGrid(all, grid);
        // A criterion is chosen by its position in MemberCriterionKinds(). The indexes 1, 5 and 8
        // below follow that order, so a change of the order there makes this another query.
        MemberCriteria criteria(MemberCriterionKinds().size());
        criteria[1] = {true, QStringLiteral("王")};
        criteria[5] = {true, QStringLiteral("3000"), QStringLiteral(">")};
        criteria[8] = {true, QStringLiteral("2024-01-01"), {}, QStringLiteral("2025-12-31")};
        // The last day is included on the program's side, so the floor compares with the start of
        // the day after: a member who joined on 2025-12-31 at 18:30 is below 2026-01-01 00:00:00
        // and counts, one who joined at that midnight does not.
        Params chosen{{QStringLiteral("c5"), 3000}, {QStringLiteral("c8a"), QStringLiteral("2024-01-01 00:00:00")},
                      {QStringLiteral("c8b"), QStringLiteral("2026-01-01 00:00:00")}};
        Figure query = Compare(QStringLiteral("advanced member query: name, points, join dates, repainted"),
                               [&] {
                                   RunAdvancedQuery(db(), all, criteria);
                                   grid.viewport()->repaint();
                               },
                               [&] {
                                   // The points and the join dates only. The condition on the name
                                   // is not part of this statement, so finding it shows as the
                                   // program's own cost.
                                   floor_.Step(QStringLiteral("select [会员卡号] from [会员信息] where [会员积分]>:c5 and "
                                                              "[加入日期]>=:c8a and [加入日期]<:c8b"),
                                               chosen);
                               },
                               repeat_);
        query.note = QStringLiteral("%1 rows shown").arg(all.rowCount());
        add(query);
        // After the note has read rowCount, which would otherwise give the unfiltered number.
        all.clearFilter();

        TmainForm& main = Window<TmainForm>();
        // The page must be shown before the tree can be painted, and page 2 has to be the member
        // tree page, as the cast does not check it.
        main.showPage(2);
        auto* page = static_cast<MemberTreePage*>(main.page(2));
        QCoreApplication::processEvents();
        add(Compare(QStringLiteral("referral tree built, root expanded"),
                    [&] {
                        page->BuildReferralTree();
                        page->tree()->viewport()->repaint();
                    },
                    [&] { floor_.Step(dm().ADODS_listdjhy.statement()); }, repeat_));
        // The member under the root that recommended the most members.
        ReferralTree& tree = page->model();
        // A plain QModelIndex holds only until the model is built again. It is therefore taken
        // after the case that rebuilds the tree, and nothing below may rebuild it.
        QModelIndex busiest;
        const QModelIndex root = tree.rootIndex();
        // Only a strictly larger count replaces the choice, so the first of equals stays: with 3,
        // 7 and 7 children the second row is taken. With no member under the root the index stays
        // invalid.
        for (int row = 0; row < tree.rowCount(root); ++row)
            if (const QModelIndex node = tree.index(row, 0, root); !busiest.isValid() || tree.rowCount(node) > tree.rowCount(busiest))
                busiest = node;
        QTreeView* view = page->tree();
        // Brings the node into the visible part, as the repaint would otherwise not draw the rows
        // the expansion adds.
        view->scrollTo(busiest);
        Figure expansion = Compare(QStringLiteral("referral tree node expanded, repainted"),
                                   [&] {
                                       // Without the collapse the node would stay open after the
                                       // first run and the later ones would have nothing to
                                       // expand. Its time is part of the figure.
                                       view->collapse(busiest);
                                       view->expand(busiest);
                                       view->viewport()->repaint();
                                   },
                                   [&] {
                                       floor_.Step(QStringLiteral("select [会员卡号],[会员姓名] from [会员信息] where [介绍人]=:jsr"),
                                                   {{QStringLiteral("jsr"), tree.cardOf(busiest)}});
                                   },
                                   repeat_);
        expansion.note = QStringLiteral("%1 children").arg(tree.rowCount(busiest));
        add(expansion);
        // The tree finds members by their recommender, so the card of the pressed node is the
        // value for jsr here and for hykh in the member's own row.
        const Params recommender{{QStringLiteral("jsr"), tree.cardOf(busiest)}};
        add(Compare(QStringLiteral("referral tree node pressed: its member and recommended members"),
                    [&] { page->ShowReferralNode(busiest); },
                    [&] {
                        floor_.Step(dm().ADOQ_hykhxx.statement(), Param("hykh", tree.cardOf(busiest)));
                        stepView(dm().ADODS_hydjxx, recommender);
                    },
                    repeat_));
        main.showPage(0);
    }

    // Equal counts are settled by the card number, so the same data gives the same member: with A
    // at 9 bills and B and C at 12 each it is B. The count is made anew on each call, so bills
    // booked and card numbers changed by earlier cases are seen.
    QString memberWithMostBills()
    {
        return db().QueryRows(QStringLiteral("select [会员卡号] from [会员消费] where [会员卡号]<>'0000' group by [会员卡号] "
                                             "order by count(*) desc,[会员卡号] limit 1"))
            .first(QStringLiteral("会员卡号"))
            .toString();
    }

    // Opens the six lists that follow a card, once for the walk-in card and once for the busiest
    // member. The contrast shows whether the cost grows with the length of a member's history.
    void cardLookup(const QString& card, const char* who)
    {
        const Params hykh = Param("hykh", card);
        // The goods list hangs on a bill, so the first bill of the member's own list is looked up.
        // A card without bills gets the no-match key, which lets the goods list open empty.
        auto firstBill = [this, &hykh] {
            const RowSet bill = db().QueryRows(dm().ADOQ_xfxx.statement() + QStringLiteral(" limit 1"), hykh);
            return Param("xfbh", bill.isEmpty() ? kNoMatchKey : bill.first(QStringLiteral("消费编号")).toString());
        };
        // Looked up before the timing starts: both sides then open the goods list with the same
        // bill number and neither pays for finding it.
        const Params xfbh = firstBill();
        QList<std::pair<View*, Params>> lists = {{&dm().ADOQ_hykhxx, hykh}, {&dm().ADOQ_xfxx, hykh},
            {&dm().ADOQ_xfspxx, xfbh}, {&dm().ADOQ_gzd, hykh}, {&dm().ADOQ_jfhsp, hykh}, {&dm().ADOQ_hydqtx, hykh}};
        Figure figure = Compare(QStringLiteral("card lookup with its lists, %1").arg(QString::fromUtf8(who)),
                                [&lists] {
                                    for (auto& [view, params] : lists)
                                        view->Open(params);
                                },
                                [&lists, this] {
                                    for (auto& [view, params] : lists)
                                        stepView(*view, params);
                                },
                                repeat_);
        // Sets the rows the view holds against the full count in the table. For a member whose
        // bills fill more than one page the first number is the smaller one.
        figure.note = QStringLiteral("%1 bills of %2 fetched")
                          .arg(dm().ADOQ_xfxx.rowCount())
                          .arg(db().QueryRows(QStringLiteral("select count(*) from [会员消费] where [会员卡号]=:hykh"), hykh)
                                   .value(0, 0)
                                   .toInt());
        add(figure);
    }

    // Compares reading again only the rows a booking touched with opening the whole lists again.
    // Both follow the same writes, so the difference between the two figures is what the keyed
    // refresh saves.
    void refreshAfterBooking()
    {
        // A settlement's writes: the member's balance and points, the stock of three goods.
        const QString card = memberWithMostBills();
        const QVariantList goods = { QStringLiteral("SP00008"), QStringLiteral("SP00016"), QStringLiteral("SP00024") };
        // Each call really changes the rows: balance down by 1, points up by 1, the stock of three
        // goods down by 1. A refresh therefore meets new values every time. The writes are
        // committed and not taken back afterwards.
        auto book = [&] {
            Transaction transaction(db());
            db().ExecStatement(QStringLiteral("update [会员信息] set [卡内余额]=[卡内余额]-1,[会员积分]=[会员积分]+1 where "
                                              "[会员卡号]=:hykh"),
                               Param("hykh", card));
            for (const QVariant& code : goods)
                db().ExecStatement(QStringLiteral("update [商品信息] set [数量]=[数量]-1 where [商品编号]=:spbh"),
                                   Param("spbh", code));
            transaction.Commit();
        };
        // The rows to refresh must be held by the views first, so the four lists are opened before
        // any run.
        for (View* view : {&dm().ADODS_hyxx, &dm().ADODS_xfhy, &dm().ADODS_spxx, &dm().ADODS_spxx1})
            view->Open();
        // The member list is refreshed while filtered, the harder case, because a row read again
        // has to be judged against the filter as well.
        dm().ADODS_hyxx.setFilter({QStringLiteral("会员姓名")}, QStringLiteral("王"));
        const Params hykh = Param("hykh", card);
        // Wraps a view's own statement, so its columns and joins stay as they are and only the key
        // narrows it: select * from (the statement) where [会员卡号]=:refreshkey.
        auto keyed = [](const View& view, const char* key) {
            return QStringLiteral("select * from (%1) where [%2]=:refreshkey").arg(view.statement(), QString::fromUtf8(key));
        };
        Figure figure = Compare(QStringLiteral("refresh after a booking (touched rows)"),
            [&] {
                for (View* view : {&dm().ADODS_hyxx, &dm().ADODS_xfhy})
                    view->RefreshRow(QStringLiteral("会员卡号"), card);
                // The three goods go in one call, where the member lists above take one key each.
                // The floor does the same through StepRefresh.
                for (View* view : { &dm().ADODS_spxx, &dm().ADODS_spxx1 })
                    view->RefreshRows(QStringLiteral("商品编号"), goods);
                // These two belong to the chosen card and are opened again as a whole, since a
                // booking can add a bill and not only change a row.
                dm().ADOQ_hykhxx.Open(hykh);
                dm().ADOQ_xfxx.Open(hykh);
            },
            [&] {
                for (View* view : {&dm().ADODS_hyxx, &dm().ADODS_xfhy})
                    floor_.Step(keyed(*view, "会员卡号"), Param("refreshkey", card));
                for (View* view : { &dm().ADODS_spxx, &dm().ADODS_spxx1 })
                    StepRefresh(floor_, *view, QStringLiteral("商品编号"), goods);
                stepView(dm().ADOQ_hykhxx, hykh);
                stepView(dm().ADOQ_xfxx, hykh);
            },
            repeat_, book);
        figure.note = QStringLiteral("member list filtered; the booking's writes run untimed before");
        add(figure);
        // Here the floor steps the four statements in full, without pages, so it reads every
        // member and every goods row.
        Figure whole = Compare(QStringLiteral("the same refresh by re-opening whole lists"),
            [&] {
                for (View* view : {&dm().ADODS_hyxx, &dm().ADODS_xfhy, &dm().ADODS_spxx, &dm().ADODS_spxx1})
                    view->Reopen();
            },
            [&] {
                for (View* view : {&dm().ADODS_hyxx, &dm().ADODS_xfhy, &dm().ADODS_spxx, &dm().ADODS_spxx1})
                    floor_.Step(view->statement());
            },
            std::min(repeat_, 3), book);
        whole.note = QStringLiteral("for comparison");
        add(whole);
        // The next case works on the same member list and expects it whole.
        dm().ADODS_hyxx.clearFilter();
    }

    // The member page and the member window's save and delete.
    void memberRecords()
    {
        TmainForm& main = Window<TmainForm>();
        MainPage* page = main.page(1);
        View& members = dm().ADODS_hyxx;
        add(Compare(QStringLiteral("member page open (its list with layout)"), [page] { page->ReloadViews(); },
                    [&members, this] { stepView(members, {}); }, repeat_));
        main.showPage(1);
        QCoreApplication::processEvents();
        // Found by its object name, so renaming the grid in the page leaves this pointer null and
        // the repaint below without a target.
        DataGrid* grid = page->findChild<DataGrid*>(QStringLiteral("DBGrid5"));
        for (const QString& text : {QStringLiteral("王"), QStringLiteral("王芳"), QStringLiteral("100")}) {
            const double ms = MedianMs([&] {
                QuickMemberSearch(members, text);
                grid->viewport()->repaint();
            }, repeat_);
            add({QStringLiteral("member page quick search keystroke \"%1\", repainted").arg(text), ms, -1,
                 QStringLiteral("%1 rows shown").arg(members.rowCount())});
        }
        // An empty search text brings the whole list back before the page is left.
        QuickMemberSearch(members, {});
        main.showPage(0);

        // New members with a deposit, two counted services, a birthday reminder and a recommender's reward.
        const QString recommender = memberWithMostBills();
        // The counted lines are kept in the database until a member is saved with them. Clearing
        // first keeps lines left by an earlier case from joining the two prepared here.
        ClearCountedLines(db());
        SaveCountedLine(db(), {QStringLiteral("SP00008"), QStringLiteral("洗车"), QStringLiteral("10"), QStringLiteral("200")}, {});
        SaveCountedLine(db(), {QStringLiteral("SP00016"), QStringLiteral("打蜡"), QStringLiteral("2"), QStringLiteral("80")}, {});
        int added = 0;
        // The number n makes the card unique, BENCH1, BENCH2 and so on, as each run adds another
        // member. The remaining fields are the same for all, so the runs do equal work.
        const auto fields = [&recommender](int n) {
            MemberFields f;
            f.cardNumber = QStringLiteral("BENCH%1").arg(n);
            f.name = QStringLiteral("测试会员");
            f.level = QStringLiteral("普通会员");
            f.scheme = QStringLiteral("不优惠");
            f.deposit = QStringLiteral("300");
            f.birthDate = QStringLiteral("1980-03-05");
            f.recommender = recommender;
            return f;
        };
        // The counter rises with each call, so added holds the members really made, whatever
        // number of calls the timing takes. The deletion below relies on it instead of on repeat_.
        add({QStringLiteral("add a member (deposit, counted services, reminder, reward)"),
             MedianMs([&] { SaveMember(db(), fields(++added), MemberMode::Add); }, repeat_), -1,
             QStringLiteral("one transaction")});
        // Always the member BENCH1, but with a new name on each run, so that there is a real
        // change to write. Both password fields carry kUnchangedPassword, which leaves the
        // password out of what is changed.
        int saved = 0;
        add({QStringLiteral("save a changed member"), MedianMs([&] {
                 MemberFields f = fields(1);
                 f.name = QStringLiteral("改名%1").arg(++saved);
                 f.password = f.confirmation = kUnchangedPassword;
                 SaveMember(db(), f, MemberMode::Modify);
             }, repeat_), -1, {}});
        // A member can be deleted only once, so each run takes the next one. The cap keeps the
        // runs one below the members added: with 5 added at most 4 runs are timed. The callback
        // agrees to the deletion in the operator's place.
        int deleted = 0;
        add({QStringLiteral("delete a member over its nine tables"),
             MedianMs([&] { DeleteMember(db(), fields(++deleted).cardNumber, [] { return true; }); }, std::min(repeat_, added - 1)), -1,
             QStringLiteral("one transaction")});
        // Takes away the members the timed runs left, so no BENCH card stays in the lists for the
        // cases that follow.
        while (deleted < added)
            DeleteMember(db(), fields(++deleted).cardNumber, [] { return true; });
        ClearCountedLines(db());
    }

    // A recharge and a card change of the member with the most history, each
    // committed with its member list row read again, against their statements
    // stepped in one transaction.
    // ---- SMS: the member filters and the sending to a group ----
    void smsGroupSending()
    {
        View& list = dm().ADODS_dxhy;
        DataGrid grid;
        OpenInGrid(list, grid);
        Figure mobile = Compare(QStringLiteral("SMS members with a mobile, repainted"),
                                [&] {
                                    ShowMembersWithMobile(db(), list);
                                    grid.viewport()->repaint();
                                },
                                [&] { floor_.Step(QStringLiteral("select [会员卡号] from [会员信息] where [联系电话]<>''")); },
                                repeat_);
        mobile.note = QStringLiteral("%1 rows shown").arg(list.rowCount());
        add(mobile);
        // A fixed day keeps the result independent of the day the benchmark runs. Members are
        // matched by month and day alone, so this date looks for 12-20 in any year of birth.
        const QDate today(2026, 12, 20);
        Figure born = Compare(QStringLiteral("SMS members born today, repainted"),
                              [&] {
                                  ShowBirthdayMembers(db(), list, today);
                                  grid.viewport()->repaint();
                              },
                              [&] {
                                  floor_.Step(QStringLiteral("select [会员卡号] from [会员信息] where [生日格式]=:srgs"),
                                              Param("srgs", today.toString(QStringLiteral("MM-dd"))));
                              },
                              repeat_);
        born.note = QStringLiteral("%1 rows shown").arg(list.rowCount());
        add(born);
        const double searched = MedianMs([&] {
            SearchSmsMembers(list, QStringLiteral("王"));
            grid.viewport()->repaint();
        }, repeat_);
        add({QStringLiteral("SMS member search \"王\", repainted"), searched, -1,
             QStringLiteral("%1 rows shown").arg(list.rowCount())});

        // Every member with a mobile into the number list, then one send to all of them.
        ShowMembersWithMobile(db(), list);
        QString typedList;
        Figure listed = Compare(QStringLiteral("SMS numbers of the members shown, as the list's text"),
                                [&] { typedList = CopyMemberNumbers(list, {}); },
                                [&] { floor_.Step(QStringLiteral("select [联系电话] from [会员信息]")); }, repeat_);
        // A QString holds two bytes per character: 12000 numbers of 11 digits with a line end make
        // 144000 characters, 288000 bytes, shown as 281 kB.
        listed.note = QStringLiteral("%1 kB").arg(typedList.size() * 2 / 1024);
        add(listed);
        // The window's own button: the list's text into its number field, on the field's page.
        TfsdxForm& window = Window<TfsdxForm>();
        auto* numbers = window.findChild<QPlainTextEdit*>(QStringLiteral("numbers"));
        // The last argument empties the field before the runs, outside the timing, so that no run
        // starts with the numbers of the one before.
        Figure copied = Compare(QStringLiteral("SMS \"发送短信\" on the member page: the numbers into the field"),
                                [&] { window.CopyNumbers(); },
                                [&] { floor_.Step(QStringLiteral("select [联系电话] from [会员信息]")); }, repeat_,
                                [&] { numbers->clear(); });
        // One more copy into an empty field: the line count below and the group send further down
        // both read this field and need each number in it exactly once.
        numbers->clear();
        window.CopyNumbers();
        copied.note = QStringLiteral("%1 lines").arg(numbers->blockCount());
        add(copied);
        SmsGateway gateway;
        // Without the emulator there is nothing to post to. The case then reports itself with a
        // figure of 0 and the benchmark goes on with the next one.
        if (!gateway.start()) {
            add({QStringLiteral("SMS group send: the gateway emulator did not start"), 0, -1, {}});
            return;
        }
        SmsLoginState state;
        // Points the login and the sends that use this state at the emulator, so that no message
        // leaves the machine.
        state.gatewayAddress = gateway.url;
        QString line;
        SmsLogin(state, QStringLiteral("bench"), QStringLiteral("bench"), line);
        const QString typed = numbers->toPlainText();
        const QString text = QStringLiteral("年终回馈：12月25日前洗车八折【晴岚】");
        const QStringList mobiles = MobileLines(typed);
        // The request lines are built before the timing, which leaves the posts alone for the
        // floor to measure.
        QList<QByteArray> sendLines;
        // Cuts the list into requests of at most kNumbersPerRequest. If that were 100, 250 numbers
        // would give three requests of 100, 100 and 50, as mid stops at the end of the list.
        for (qsizetype first = 0; first < mobiles.size(); first += kNumbersPerRequest)
            sendLines << SendLine(QStringLiteral("bench"), QStringLiteral("bench"), mobiles.mid(first, kNumbersPerRequest), text);
        Figure sent = Compare(QStringLiteral("SMS group send to the members shown, and the new count"),
                              [&] { SendFreeText(state, typed, text); },
                              [&] {
                                  for (QByteArray copy : sendLines)
                                      PostToSmsGateway(gateway.url, copy);
                              },
                              std::min(repeat_, 3));
        sent.note = QStringLiteral("%1 numbers, %2 requests, floor: the posts").arg(numbers->blockCount()).arg(sendLines.size());
        add(sent);
    }

    // Times two operations that commit in the database, a recharge and a change of the card
    // number. Their floors write for real as well, so both sides leave their mark on the same
    // member.
    void cardOperations()
    {
        View& members = dm().ADODS_hyxx;
        members.Open();
        const QString card = memberWithMostBills();
        const Params hykh = Param("hykh", card);
        // The member list's own statement narrowed to one card, the floor of reading a single row
        // again after a commit.
        const QString refresh = QStringLiteral("select * from (%1) where [会员卡号]=:refreshkey").arg(members.statement());
        CounterSteps steps(dm(), card);
        Figure recharge = Compare(
            QStringLiteral("recharge committed, member row refreshed"), [&] { steps.Recharge(); },
            [&] {
                // The same sums as the program's recharge: 120 go onto the balance, and the
                // recharge row further down records them as 100 paid and 20 given on top.
                Params credit = hykh;
                credit.insert(QStringLiteral("change"), 120);
                // IMMEDIATE takes the write lock at the start, so a second writer on the file
                // shows up here and not halfway through the updates.
                floor_.Step(QStringLiteral("BEGIN IMMEDIATE"));
                floor_.Step(QStringLiteral("update [会员信息] set [卡内余额]=[卡内余额]+:change where [会员卡号]=:hykh"), credit);
                floor_.Step(QStringLiteral("select [卡内余额] from [会员信息] where [会员卡号]=:hykh"), hykh);
                floor_.Step(QStringLiteral("update [会员信息] set [会员积分]=ifnull([会员积分],0)+12 where [会员卡号]=:hykh"), hykh);
                floor_.Step(QStringLiteral("select * from [储值卡等级] order by [编号]"));
                floor_.Step(QStringLiteral("insert into [会员充值] ([会员卡号],[交费金额],[优惠金额]) values(:hykh,100,20)"), hykh);
                floor_.Step(QStringLiteral("COMMIT"));
                // After the commit, as the program too reads the row again only once the recharge
                // is booked.
                floor_.Step(refresh, Param("refreshkey", card));
            },
            repeat_);
        recharge.note = QStringLiteral("%1 recharge rows").arg(scale_.recharges());
        add(recharge);

        // Each run moves the card to the other number and the next run moves it back.
        QString from = card;
        QString to = QStringLiteral("HK") + card;
        // The tables that carry a card number. All nine have to move in one transaction, or part
        // of the member's history would stay under the old number.
        const char* const tables[] = {"到期提醒", "兑换商品记录", "会员充值", "会员计次充值", "会员消费", "事件提醒", "消费商品",
                                      "员工提成", "会员信息"};
        Figure change = Compare(QStringLiteral("card change over nine tables, member rows refreshed"),
            [&] {
                ChangeCard(db(), from, {to, {}, {}, {}});
                // Both numbers are refreshed: the row under the old one has to leave the list and
                // the row under the new one has to appear.
                members.RefreshRow(QStringLiteral("会员卡号"), from);
                members.RefreshRow(QStringLiteral("会员卡号"), to);
                // The floor swaps the same two variables, so every run on either side starts from
                // the number the card has at that moment, whichever side ran before. Card 0007
                // becomes HK0007, then 0007 again.
                std::swap(from, to);
            },
            [&] {
                const Params move{{QStringLiteral("newhykh"), to}, {QStringLiteral("oldhykh"), from}};
                floor_.Step(QStringLiteral("BEGIN IMMEDIATE"));
                for (const char* table : tables)
                    floor_.Step(QStringLiteral("update [%1] set [会员卡号]=:newhykh where [会员卡号]=:oldhykh")
                                    .arg(QString::fromUtf8(table)), move);
                floor_.Step(QStringLiteral("COMMIT"));
                floor_.Step(refresh, Param("refreshkey", to));
                std::swap(from, to);
            },
            repeat_);
        // After the last swap from holds the number the card now has, so the bills are counted
        // under that one. An odd number of runs leaves the card with its HK number.
        change.note = QStringLiteral("%1 bills of the member move").arg(
            db().QueryRows(QStringLiteral("select count(*) from [会员消费] where [会员卡号]=:hykh"), Param("hykh", from))
                .value(0, 0).toInt());
        add(change);
    }

    void statistics()
    {
        for (Figure& figure : TimeStatistics(dm(), floor_, repeat_))
            add(std::move(figure));
    }

    // The reminders an operator waits for: the daily rows at login with the
    // window's lists, the checkout tab for one member, the event page's lists.
    void reminders()
    {
        // One fixed day for all reminder cases, so the number of rows due does not change with the
        // calendar.
        const QDate day(2026, 12, 20);
        const ReminderSettings settings = ReadReminderSettings(db());
        const QString events = QStringLiteral("select %1 from [事件提醒] order by [编号]").arg(kScheduleColumns);
        const RowSet rows = db().QueryRows(events);
        // The floor steps the statements the generation runs: it knows beforehand which rows are due.
        QList<QVariant> due;
        // Finds the due events with the program's own rule, before any timing. The floor can then
        // insert exactly these rows without spending time on the decision.
        TakeEventRows(rows, [&](int, const EventSchedule& s) { return IsDueOn(s, day, settings.birthdays); },
                      [&](int row) { due << rows.value(row, QStringLiteral("编号")); });
        View& daily = dm().ADODS_mrtx;
        View& expiry = dm().ADOQ_mrdqtx;
        const Params today = Param("txsj", day);
        Figure login = Compare(QStringLiteral("daily reminders at login: rows made, window shown"),
            [&] {
                // Has to come before Open, because the list shows the rows this call makes.
                MakeDailyReminderRows(db(), day);
                daily.Open();
                expiry.Open(today);
                TmrtxForm& window = Window<TmrtxForm>();
                window.show();
                QCoreApplication::processEvents();
                // Hidden again at the end of the run, since show does nothing for a window that is
                // already visible and the next run would skip the painting.
                window.hide();
            },
            [&] {
                floor_.Step(QStringLiteral("select [每日提醒],[生日提醒],[生日提醒天数],[余额提醒],[余额提醒金额] from [提醒项目]"));
                floor_.Step(QStringLiteral("BEGIN IMMEDIATE"));
                floor_.Step(QStringLiteral("delete from [每日提醒]"));
                floor_.Step(events);
                // One insert for each due event. The telephone number is taken from the member's
                // row, and becomes an empty text when there is no such member or no number.
                for (const QVariant& row : due)
                    floor_.Step(QStringLiteral("insert into [每日提醒] ([会员卡号],[会员姓名],[联系电话],[提醒方式],[提醒内容]) "
                                               "select [会员卡号],[会员姓名],ifnull((select [联系电话] from [会员信息] where "
                                               "[会员信息].[会员卡号]=[事件提醒].[会员卡号]),''),[提醒方式],[提醒内容] "
                                               "from [事件提醒] where [编号]=:bh"), Param("bh", row));
                // A missing balance counts as 0 and the threshold itself is included: at 50 a
                // member with 50 is listed and one with 50.01 is not. The walk-in card never is.
                floor_.Step(QStringLiteral("insert into [每日提醒] ([会员卡号],[会员姓名],[联系电话],[提醒方式],[提醒内容]) "
                                           "select [会员卡号],[会员姓名],ifnull([联系电话],''),'6:余额提醒','' from [会员信息] "
                                           "where [会员卡号]<>'0000' and ifnull([卡内余额],0)<=:yetxje order by [会员卡号]"),
                            Param("yetxje", settings.balanceThreshold.toDouble()));
                floor_.Step(QStringLiteral("COMMIT"));
                floor_.Step(daily.statement());
                floor_.Step(expiry.statement(), today);
            },
            repeat_);
        login.note = QStringLiteral("%1 event rows, %2 daily rows").arg(rows.rowCount()).arg(daily.rowCount());
        add(login);
        daily.Close();
        expiry.Close();

        // The checkout tab for a member with a birthday reminder, both halves.
        const QString card = TextOf(db().QueryRows(QStringLiteral("select [会员卡号] from [事件提醒] where [编号]=:bh"),
                                                   Param("bh", rows.value(rows.rowCount() / 2, QStringLiteral("编号"))))
                                        .first(QStringLiteral("会员卡号")));
        // The two parameters of the expiry list, the card and the day, as the floor needs them for
        // the statement that the program fills through OpenMemberRemindersDue.
        const Params member{{QStringLiteral("hykh"), card}, {QStringLiteral("rq"), day}};
        View& personal = dm().ADODS_tmpgrtx;
        View& dueToday = dm().ADOQ_xfdqtx;
        add(Compare(QStringLiteral("reminder tab of a member: expiry and event reminders due today"),
            [&] {
                OpenMemberRemindersDue(dueToday, card, day);
                // Fills the table behind the personal list, so it must run before that list is
                // opened, or the tab would show the member looked at before.
                BuildMemberEventReminderView(db(), card, day);
                personal.Open();
            },
            [&] {
                floor_.Step(dueToday.statement(), member);
                floor_.Step(QStringLiteral("select [生日提醒] from [提醒项目]"));
                floor_.Step(QStringLiteral("BEGIN IMMEDIATE"));
                floor_.Step(QStringLiteral("delete from [临时个人提醒]"));
                floor_.Step(QStringLiteral("select %1 from [事件提醒] where [会员卡号]=:hykh order by [编号]").arg(kScheduleColumns),
                            Param("hykh", card));
                floor_.Step(QStringLiteral("COMMIT"));
                floor_.Step(personal.statement());
            },
            repeat_));

        // The event page: today's list (its reload step and "查询") and "全部".
        View& page = dm().ADODS_tmpsjtx;
        // arg replaces both places of %1 at once, so the columns written and the columns read are
        // the same list in the same order.
        const QString copyAll = QStringLiteral("insert into [临时事件提醒] (%1) select %1 from [事件提醒] order by [编号]").arg(kEventRowColumns);
        const QString copyOne = QStringLiteral("insert into [临时事件提醒] (%1) select %1 from [事件提醒] where [编号]=:bh").arg(kEventRowColumns);
        // Both modes fill the same temporary table and show it through the same view, so they
        // differ only in how the rows get there.
        for (EventListMode mode : {EventListMode::Today, EventListMode::All}) {
            Figure figure = Compare(mode == EventListMode::Today ? QStringLiteral("event page: reminders due today")
                                                                 : QStringLiteral("event page: all reminders (全部)"),
                [&] {
                    BuildEventReminderView(db(), mode, day);
                    page.Open();
                },
                [&] {
                    floor_.Step(QStringLiteral("BEGIN IMMEDIATE"));
                    floor_.Step(QStringLiteral("delete from [临时事件提醒]"));
                    // All rows can be copied by a single statement. For today the events are read
                    // once and each due one is copied by its number: with 500 events and 7 due
                    // that is one read and 7 inserts.
                    if (mode == EventListMode::All) {
                        floor_.Step(copyAll);
                    } else {
                        floor_.Step(events);
                        for (const QVariant& row : due)
                            floor_.Step(copyOne, Param("bh", row));
                    }
                    floor_.Step(QStringLiteral("COMMIT"));
                    floor_.Step(page.statement());
                },
                repeat_);
            figure.note = QStringLiteral("%1 rows listed").arg(page.rowCount());
            add(figure);
        }
        page.Close();
    }

    QString folder_;
    // Declared before floor_, which the constructor opens from it. Members are initialised in the
    // order of declaration, so the two must not change places.
    QString path_;
    BenchScale scale_;
    int repeat_;
    FloorConnection floor_;
    // Installed by address, so it has to outlive its installation. The destructor puts previous_
    // back before this member goes.
    QuietPrompter prompter_;
    Prompter* previous_ = nullptr;
    // Empty until startUp, and made anew by each of its runs.
    std::unique_ptr<TglossdeskDMForm> dm_;
    QList<Figure> figures_;
};

} // namespace

QList<Figure> RunOperations(const QString& programFolder, const BenchScale& scale, int repeat)
{
    // Run is a temporary, destroyed at the end of this statement once all() has handed back a copy
    // of the figures. Its data module and floor connection are thus closed before the maintenance
    // replaces the file. Keeping it in a named variable would hold them open.
    QList<Figure> figures = Run(programFolder, scale, repeat).all();
    // Last, on a connection of their own: they replace the database file.
    figures += RunMaintenance(programFolder, repeat);
    return figures;
}
