/*
 * Formats the counts of a store as labelled lines and shows them in a message box.
 */
#include "StoreSummary.h"

#include "platform/MessageService.h"
#include "texts/Texts.h"

QString StoreSummary::text() const {
    const QChar LF = QLatin1Char('\n');
    const QChar blank = QLatin1Char(' ');
    // Text 3026 stands alone on the first line; the other four each precede a count.
    return getString(3026) + LF + getString(3027) + blank + QString::number(total) + LF + getString(3040) + blank +
           QString::number(withProfile) + LF + getString(3041) + blank + QString::number(logged) + LF +
           getString(3042) + blank + QString::number(alreadyInLogbook);
}

void StoreSummary::show() const { msgBox(text(), MsgStyle::Information, getString(1002)); }
