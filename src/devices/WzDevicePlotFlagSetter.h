#pragma once

#include "common/WzExport.h"
#include "sdk/rx/OdRxObject.h"

class CWzDatabase;
class CWzVectorizeDevice;

/// Marks a device as plotting, or as not plotting, for a scope. Construct it before `InitializeLayout`, which reads
/// the mark. Graphics that look different in a plot are dropped from the model's cache when the scope ends.
class WZRENDER_EXPORT CWzDevicePlotFlagSetter
{
public:
    /// Raising `abort`, from any thread, cuts the dropping of graphics short.
    CWzDevicePlotFlagSetter(CWzVectorizeDevice* device, bool plotGeneration, const volatile bool* abort = nullptr);
    CWzDevicePlotFlagSetter(const CWzDevicePlotFlagSetter&) = delete;
    CWzDevicePlotFlagSetter& operator=(const CWzDevicePlotFlagSetter&) = delete;
    ~CWzDevicePlotFlagSetter();

    void InvalidatePlotDependents();

    static bool IsPlotGeneration(CWzVectorizeDevice* device);
    static void SetPlotGeneration(CWzVectorizeDevice* device, bool plotGeneration);

private:
    CWzVectorizeDevice* m_device;
    OdSmartPtr<CWzDatabase> m_database; ///< kept from its first use, in case the device drops its layout meanwhile
    bool m_requested;
    bool m_previous;
    const volatile bool* m_abort;
};
