// Qt's own texts in the program's language: the standard buttons of the
// message service's boxes and the file dialog's, from Qt's translations
// (Debian's qt6-translations-l10n, a dependency of the program).
#include "gui/platform/QtMessageService.h"
#include "platform/QtTranslations.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The buttons' texts (access keys dropped) of the box `style` asks for, read
// while the box waits for its answer.
QStringList buttonsOf(int style) {
    QStringList texts;
    QTimer::singleShot(0, qApp, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        for (QAbstractButton* b : box->findChild<QDialogButtonBox*>()->buttons())
            texts << b->text().remove(QLatin1Char('&'));
        box->done(0);
    });
    QtMessageService().show({QStringLiteral("?"), style, QStringLiteral("V.U.M.O 2")});
    texts.sort();
    return texts;
}

struct Language {
    int16_t number;  // as the settings number it
    QStringList yesNoCancel;
};

class QtTranslations : public ::testing::Test {
protected:
    ~QtTranslations() override { qtTranslations::install(0); }
};

TEST_F(QtTranslations, TheStandardButtonsSpeakTheLanguageChosen) {
    const Language languages[] = {
        {0, {"Cancel", "No", "Yes"}}, {1, {"Annuler", "Non", "Oui"}},  {2, {"Abbrechen", "Ja", "Nein"}},
        {3, {"Annulla", "No", "Sì"}}, {4, {"Cancelar", "Não", "Sim"}}, {5, {"Cancelar", "No", "Sí"}},
    };
    for (const Language& l : languages) {
        SCOPED_TRACE(l.number);
        // The package is a dependency: a missing translation is a failure.
        ASSERT_TRUE(qtTranslations::install(l.number));
        QStringList expected = l.yesNoCancel;
        expected.sort();
        EXPECT_EQ(buttonsOf(MsgStyle::YesNoCancel + MsgStyle::Question), expected);
    }
}

TEST_F(QtTranslations, EnglishAfterAnotherLanguageIsQtsOwnAgain) {
    ASSERT_TRUE(qtTranslations::install(2));
    ASSERT_TRUE(qtTranslations::install(0));
    EXPECT_EQ(buttonsOf(MsgStyle::OkOnly), QStringList{QStringLiteral("OK")});
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Save As"), QStringLiteral("Save As"));
}

TEST_F(QtTranslations, TheFileDialogSpeaksTheLanguageToo) {
    ASSERT_TRUE(qtTranslations::install(3));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Save As"), QStringLiteral("Salva come"));
}

TEST_F(QtTranslations, ANumberThatNamesNoLanguageLoadsNothing) {
    for (const int16_t n : {int16_t{-1}, int16_t{6}, int16_t{99}}) {
        EXPECT_TRUE(qtTranslations::fileName(n).isEmpty()) << n;
        EXPECT_TRUE(qtTranslations::install(n)) << n;
    }
}

}  // namespace
