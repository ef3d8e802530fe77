/*
 * Passes each message either to the sink or to the kept output, not to both.
 */
#include "kernel/WzUserIO.h"

void CWzUserIO::Write(const CWzString& text)
{
    if (m_sink)
        m_sink(text);
    else
        m_output += text;
}
