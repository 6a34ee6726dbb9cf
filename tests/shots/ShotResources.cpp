/*
 * Installs the texts for the pictures; repeated calls reuse the static module and translator.
 */
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "Shots.h"
#include "document/LanguageResolution.h"
#include "platform/Resources.h"
#include "resources/ProgramResources.h"
#include "velgrid/Utilities.h"

void InstallShotResources() {
    InstallProgramResources();
    TAVOExSetLanguage(0);
    if (!ShotsInJapanese())
        return;
    static HINSTANCE module = Resources::LoadModule(QString::fromLatin1(kJapaneseModuleName));
    ASSERT_NE(module, nullptr);
    Resources::SetCurrentHandle(module);
    TAVOExSetLanguage(1);
    static QTranslator qt;
    // The translator is empty until a load succeeds, so later calls do not install it twice; after
    // a failed load Qt's own texts stay as they were.
    if (qt.isEmpty() && qt.load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"),
                                QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qt);
}
