/*
 * Product list over Bs_ProdList. The base list form is given the goods refresh message name and
 * the column titles. A row is edited through ProductEdit on CurAdo.
 */
#include "goods/TGoodsForm.h"

#include "core/globals/PubDm.h"
#include "core/messages/MessageNames.h"
#include "goods/ProductEdit.h"

TGoodsForm::TGoodsForm(QWidget *owner) : TBaseDataListForm(MsgRefreshGoods.toString(), owner)
{
    setColumns({{QStringLiteral("PartNo"), QStringLiteral("商品编号")},
                {QStringLiteral("PartName"), QStringLiteral("品名")},
                {QStringLiteral("PartSpec"), QStringLiteral("规格")},
                {QStringLiteral("Unit"), QStringLiteral("单位")},
                {QStringLiteral("Price"), QStringLiteral("价格")},
                // Not shown, titled for the column chooser and the exported sheet.
                {QStringLiteral("autoid"), QStringLiteral("编号"), 0, false},
                {QStringLiteral("taxFlag"), QStringLiteral("是否含税"), 0, false},
                {QStringLiteral("TaxRate"), QStringLiteral("税率"), 0, false},
                {QStringLiteral("TaxPrice"), QStringLiteral("含税价"), 0, false}});
    // select * also brings in the hidden autoid and tax columns, so they can be chosen and
    // exported.
    openList(QStringLiteral("select * from Bs_ProdList"));
}

void TGoodsForm::openEditor(qint64 autoid)
{
    ProductEdit(CurAdo, Handle(), this, autoid);
}
