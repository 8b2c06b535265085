/*
 * Turns a consumption receipt into its report form for the preview, either one handed in or one
 * rebuilt from the stored consumption.
 */
#include "sales/receipt_preview.h"

#include "sales/consumption_receipt.h"
#include "ui/TVelaPreview.h"

void PrintReceipt(const ConsumptionReceipt& receipt)
{
    PreviewReport(TxfdreportForm(receipt));
}

void ReprintReceipt(Database& db, const QString& consumptionNumber, const CheckoutMember& member)
{
    if (const std::optional<ConsumptionReceipt> receipt = StoredConsumptionReceipt(db, consumptionNumber, member))
        PrintReceipt(*receipt);
}
