#pragma once

#include <QString>

class TglossdeskDMForm;

// The goods page's list re-opened after a change, staying on the item with
// this code when it is still shown.
void ReopenGoodsPageList(TglossdeskDMForm& dm, const QString& code = {});
// That list and the points page's goods list, after the catalogue changed.
void ReopenGoodsLists(TglossdeskDMForm& dm, const QString& code = {});
