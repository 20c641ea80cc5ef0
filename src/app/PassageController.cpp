#include "app/PassageController.h"

#include "app/AppServices.h"
#include "appearance/FontChoices.h"

PassageController::PassageController(AppServices &services, FontChoices &fonts, Toggle &autoPlay, QObject *parent)
    : QObject(parent)
    , m_services(services)
    , m_fonts(fonts)
    , m_autoPlay(autoPlay)
    , m_groups(std::make_unique<VerseGroups>(services.catalogue(), *this))
    , m_assembler(services.store(), services.texts())
{
}

PassageController::~PassageController() = default;

void PassageController::ShowPassage()
{
    m_assembler.assemble(*m_groups, m_groups->curGroup(), m_services.folders().audioFolder(), m_passage);
    if (m_passage.titleCount == 0) {
        if (onNothingShown)
            onNothingShown();
        return;
    }
    if (onLayout)
        onLayout();
}

void PassageController::recordCommit(int)
{
    // The passage history records commits once it ships.
}

bool PassageController::readingHighlightPending() const
{
    return false;
}

void PassageController::clearReadingHighlight()
{
}

bool PassageController::autoPlayChecked() const
{
    return m_autoPlay.isChecked();
}

void PassageController::closePlayer()
{
}

void PassageController::stopPlayback()
{
}

void PassageController::bringTitleToTop(int group)
{
    if (onBringTitleToTop)
        onBringTitleToTop(group);
}

void PassageController::handlerDone(FocusAfter kind)
{
    if (onHandlerDone)
        onHandlerDone(kind);
}
