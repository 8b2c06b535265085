#pragma once

#include "store/database.h"
#include "store/view.h"

#include <QObject>

// The card or consumption number that matches no row: a member-bound list
// opened with it shows nothing.
inline const QString kNoMatchKey = QStringLiteral("XXXYYYZZZ");

// Rows a member-bound list fetches at a time: more than a screen holds.
constexpr int kMemberListPage = 200;
// Rows a whole member list fetches at a time, by card number.
constexpr int kMemberKeyPage = 2000;

// The data module: the one connection of the run and the named lists that the
// windows show. Lists marked "set at use" get their statement from their user.
class TglossdeskDMForm : public QObject
{
    Q_OBJECT
public:
    TglossdeskDMForm();
    ~TglossdeskDMForm() override;

    // The data module of the run.
    static TglossdeskDMForm& instance();

    // Opens the database of a program folder with the installation's key.
    void OpenDatabase(const QString& programFolder);

    // Every named list, in the order of the data module.
    QList<View*> views();

    Database mainADOC;

    View ADODS_czkdj;
    View ADODS_listczkdj;
    View ADOQ_czkdjxx;
    View ADODS_yhfs;
    View ADOQ_yhmcxx;
    View ADODS_hyxx;
    View ADODS_hydjxx;
    View ADODS_hyqktj;
    View ADODS_dxhy;
    View ADOQ_hykhxx;
    View ADODS_xfhy;
    View ADOQ_cphy; // set at use: the members of a licence plate, in the columns of ADODS_xfhy
    View ADODS_jsrxx;
    View ADODS_listdjhy;
    View ADODS_zrhy;
    View ADODS_txhy;
    View ADODS_listhyxx;
    View ADOQ_xfxx;
    View ADOQ_xfspxx;
    View ADOQ_xfspxfbh;
    View ADOQ_gzd;
    View ADOQ_jfhsp;
    View ADOQ_xfdqtx; // set at use
    View ADODS_tmpgrtx;
    View ADODS_splb;
    View ADODS_listsplb;
    View ADODS_spxx;
    View ADODS_spxm;
    View ADODS_spxx1;
    View ADODS_xzxfsp;
    View ADODS_jcsp;
    View ADOQ_spbhxx;
    View ADOQ_sptmxx;
    View ADODS_kcsptj;
    View ADODS_jfsp;
    View ADOQ_jfspxx;
    View ADODS_dhsp;
    View ADODS_dhspqd;
    View ADOQ_dhspxx;
    View ADODS_tmpdhsp;
    View ADODS_ygxx;
    View ADODS_ygxm;
    View ADODS_syyg;
    View ADODS_tmptc; // set at use
    View ADODS_tmpygtc;
    View ADODS_tmpxfsp;
    View ADODS_tmpxfcs;
    View ADODS_tmpjccz;
    View ADOQ_jcczxx;
    View ADOQ_hyjcxx;
    View ADODS_txxm;
    View ADODS_jfsz;
    View ADODS_dxsz;
    View ADODS_sjtx;
    View ADODS_tmpsjtx;
    View ADODS_mrtx;
    View ADOQ_mrdqtx;
    View ADOQ_hydqtx;
    View ADOQ_dqtx; // set at use
    View ADODS_sjmc;
    View ADODS_gzry;
    View ADOQ_czqx;
    View ADOQ_findgzqx;
    View ADOQ_findsamery;
    View ADODS_gzqx;
};

inline TglossdeskDMForm& DM()
{
    return TglossdeskDMForm::instance();
}
