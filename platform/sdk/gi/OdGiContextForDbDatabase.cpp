/*
 * Answers drawing questions by reading the database's variables at the moment of each call, and
 * plot style questions from the table alone. Both pointers may be null, and each getter then falls
 * back to a fixed answer.
 */
#include "sdk/gi/OdGiContextForDbDatabase.h"

#include "sdk/db/OdDbDatabase.h"
#include "sdk/db/objects/OdDbDictionary.h"

ODRX_DEFINE_MEMBERS(OdGiContextForDbDatabase, OdGiDefaultContext)

void OdGiContextForDbDatabase::setDatabase(OdDbDatabase* database, bool)
{
    m_database = database;
}

OdRxObject* OdGiContextForDbDatabase::database() const
{
    return m_database;
}

bool OdGiContextForDbDatabase::fillTtf() const
{
    // Without a database filling counts as on, as it does in `fillMode`.
    return !m_database || m_database->getTEXTFILL();
}

bool OdGiContextForDbDatabase::fillMode() const
{
    return !m_database || m_database->getFILLMODE();
}

double OdGiContextForDbDatabase::linetypeScale() const
{
    return m_database ? m_database->getLTSCALE() : 1.0;
}

OdGiContext::PStyleType OdGiContextForDbDatabase::plotStyleType() const
{
    if (!m_pPlotStyleTable)
        return kPsNone;
    return m_pPlotStyleTable->isAciTableAvailable() ? kPsByColor : kPsByName;
}

const OdPsPlotStyleData* OdGiContextForDbDatabase::plotStyle(int penNumber) const
{
    return m_pPlotStyleTable ? m_pPlotStyleTable->plotStyleAt(penNumber) : nullptr;
}

const OdPsPlotStyleData* OdGiContextForDbDatabase::plotStyle(OdDbStub* nameId) const
{
    if (!m_pPlotStyleTable)
        return nullptr;
    // The name stays empty when `nameId` is null or the dictionary does not open as one; the table
    // is asked all the same.
    OdString name;
    if (nameId)
        if (const auto names = OdDbDictionary::cast(nameId->database()->getPlotStyleNameDictionaryId().openObject()))
            name = names->nameAt(nameId);
    return m_pPlotStyleTable->plotStyleAt(name);
}
