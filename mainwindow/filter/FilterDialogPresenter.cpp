/*
 * Holds the filter dialog's choices and turns them into the stored filter. ok() gathers settings
 * and unit, has buildDiveFilter() check and build, shows its messages, and stores the text only on
 * success.
 */
#include "filter/FilterDialogPresenter.h"

#include "model/Internationalization.h"
#include "model/Settings.h"
#include "platform/MessageService.h"
#include "texts/Texts.h"

FilterDialogPresenter::FilterDialogPresenter() {
    // Both pickers start at the moment the dialog opens.
    const QDateTime now = QDateTime::currentDateTime();
    // One clock reading serves both, so they start out equal.
    m_choices.start = now;
    m_choices.stop = now;
}

QString FilterDialogPresenter::depthUnitText() const {
    return QLatin1Char('(') + Internationalization::instance().getDepthLongString() + QLatin1Char(')');
}

bool FilterDialogPresenter::ok() {
    Settings& settings = Settings::instance();
    // Read afresh at each OK, so a changed unit or default filter counts.
    const FilterContext context{settings.defaultFilter(),
                                Internationalization::instance().measureUnit() == Internationalization::IMPERIAL,
                                settings.getBottomTimeCode()};
    const FilterBuild build = buildDiveFilter(m_choices, context);
    for (int text : build.messages) msgBox(getString(text), MsgStyle::Critical, getString(1005));
    m_isOk = build.ok;
    if (m_isOk) settings.setCurrentFilter(build.text);
    return m_isOk;
}
