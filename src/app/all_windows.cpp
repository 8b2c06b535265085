#include "app/all_windows.h"

#include "app/TLoginForm.h"
#include "app/TchangemmForm.h"
#include "app/TczszForm.h"
#include "app/TgzrysingleForm.h"
#include "app/TmainForm.h"
#include "app/TreloginForm.h"
#include "app/TsrfForm.h"
#include "app/TuserinfoForm.h"
#include "goods/TspjthForm.h"
#include "goods/TsplbForm.h"
#include "goods/TspszForm.h"
#include "members/TczkdjForm.h"
#include "members/TgjcxForm.h"
#include "members/ThyhkForm.h"
#include "members/ThyjcczForm.h"
#include "members/ThykxxForm.h"
#include "members/ThykzzForm.h"
#include "members/ThymmForm.h"
#include "members/ThyxfForm.h"
#include "members/ThyxxForm.h"
#include "members/TjcxfForm.h"
#include "members/member_photo.h"
#include "members/TyhfsForm.h"
#include "points/TdhspForm.h"
#include "sales/ThythForm.h"
#include "sales/TgzdForm.h"
#include "sales/TlhjzForm.h"
#include "sales/TtcszForm.h"
#include "sales/TxgdjForm.h"
#include "sales/TxjjzForm.h"
#include "sales/TxztkfsForm.h"
#include "sales/TxzxfspForm.h"
#include "sales/TygtcForm.h"
#include "sales/TzdydjForm.h"
#include "sales/TzjhyxfForm.h"
#include "staff/TygszForm.h"
#include "ui/TVelaPreview.h"
#include "ui/window_registry.h"

void CreateAllWindows()
{
    Window<TLoginForm>();
    Window<TmainForm>().LoadStartupSettings();
    Window<TuserinfoForm>();
    Window<TchangemmForm>();
    Window<TreloginForm>();
    Window<TczszForm>();
    Window<TgzrysingleForm>();
    Window<TczkdjForm>();
    Window<TyhfsForm>();
    Window<ThyxxForm>();
    Window<TjcxfForm>();
    Window<ThyjcczForm>();
    Window<MemberPhotoForm>();
    Window<TgjcxForm>();
    Window<TsplbForm>();
    Window<TdhspForm>();
    Window<TspszForm>();
    Window<TspjthForm>();
    Window<TygszForm>();
    Window<ThymmForm>();
    Window<ThyxfForm>();
    Window<ThykxxForm>();
    Window<ThykzzForm>();
    Window<ThyhkForm>();
    Window<TsrfForm>();
    // The counter: the bill and the windows it opens.
    Window<TzjhyxfForm>();
    Window<TxzxfspForm>();
    Window<TzdydjForm>();
    Window<TxgdjForm>();
    Window<TygtcForm>();
    Window<TtcszForm>();
    Window<TxjjzForm>();
    Window<TlhjzForm>();
    Window<TgzdForm>();
    // Taking sales back: the return and the refund method.
    Window<ThythForm>();
    Window<TxztkfsForm>();
    Window<TVelaPreview>();
}
