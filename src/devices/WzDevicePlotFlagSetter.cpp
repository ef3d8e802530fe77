/*
 * Switches the plot mark in a device's property dictionary for the life of one object, then puts
 * the old value back and has the graphics model drop what depends on it. When the requested mark
 * equals the one already there, neither the constructor nor the destructor changes anything.
 */
#include "devices/WzDevicePlotFlagSetter.h"

#include "devices/WzVectorizeDeviceProperties.h"
#include "gsmodel/WzGsModelImpl.h"
#include "kernel/WzDatabase.h"
#include "kernel/WzVectorizeDevice.h"
#include "sdk/rx/OdRxVariant.h"

CWzDevicePlotFlagSetter::CWzDevicePlotFlagSetter(CWzVectorizeDevice* device, bool plotGeneration,
                                                 const volatile bool* abort)
    : m_device(device), m_requested(plotGeneration), m_previous(IsPlotGeneration(device)), m_abort(abort)
{
    if (m_requested != m_previous)
        SetPlotGeneration(m_device, m_requested);
}

CWzDevicePlotFlagSetter::~CWzDevicePlotFlagSetter()
{
    if (m_requested == m_previous)
        return;
    SetPlotGeneration(m_device, m_previous);
    InvalidatePlotDependents();
}

void CWzDevicePlotFlagSetter::InvalidatePlotDependents()
{
    // Without a device or a database the model below stays null, and nothing is dropped.
    if (!m_database && m_device)
        m_database = m_device->GetWzDatabase();
    if (auto* model = m_database ? dynamic_cast<CWzGsModelImpl*>(m_database->GetGsModel()) : nullptr)
        model->InvalidatePlotDependentGraphics(m_abort);
}

bool CWzDevicePlotFlagSetter::IsPlotGeneration(CWzVectorizeDevice* device)
{
    const OdRxDictionaryPtr properties = device ? device->properties() : nullptr;
    const OdRxVariantPtr flag =
        properties ? OdRxVariant::cast(properties->getAt(CWzVectorizeDeviceProperties::kIsPlotGeneration)) : nullptr;
    // A missing device, dictionary or entry counts as not plotting, so a null device can be asked
    // too.
    return flag && flag->getBool();
}

void CWzDevicePlotFlagSetter::SetPlotGeneration(CWzVectorizeDevice* device, bool plotGeneration)
{
    if (const OdRxDictionaryPtr properties = device ? device->properties() : nullptr)
        properties->putAt(CWzVectorizeDeviceProperties::kIsPlotGeneration, OdRxVariant::create(plotGeneration));
}
