#include "editor/details/NotesSaver.h"

#include "model/TaskManager.h"
#include "platform/Debouncer.h"

#include <QCoreApplication>

NotesSaver::NotesSaver(
    TaskManager& store, const QUuid& taskID, const QString& notesAtOpen, qint64 delayMs, QObject* parent)
    : QObject(parent)
    , m_store(&store)
    , m_taskID(taskID)
    , m_notesAtOpen(notesAtOpen)
    , m_text(notesAtOpen)
{
    m_save = new Debouncer(
        store.clock(), delayMs, [this] { write(); }, this);
    if (auto* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &NotesSaver::saveBeforeQuit);
}

NotesSaver::~NotesSaver() { flush(); }

qint64 NotesSaver::delayMs() const { return m_save->delayMs(); }

bool NotesSaver::isSavePending() const { return m_save->isPending(); }

void NotesSaver::scheduleSave(const QString& text)
{
    if (m_flushed)
        return;
    m_edited = true;
    m_text = text;
    m_save->schedule();
}

void NotesSaver::flush()
{
    if (m_flushed)
        return;
    m_flushed = true;
    m_save->cancel();
    if (!m_edited || !m_store)
        return;
    write();
    // Once per opening, with the final text; the store posts only a real change.
    m_store->notifyNotesChanged(m_taskID, m_notesAtOpen);
}

void NotesSaver::write()
{
    // A task deleted meanwhile is left alone by the store.
    if (m_store)
        m_store->updateNotes(m_taskID, m_text);
}

void NotesSaver::saveBeforeQuit()
{
    if (!m_save->flush() || !m_store)
        return;
    // The store's own save on quit may already have run.
    m_store->saveNow();
}
