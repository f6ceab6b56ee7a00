/*
 * Starts each test's X server, failing the test without one.
 */
#include "suite.h"

namespace e2e {

void Suite::init()
{
    m_x = std::make_unique<e2e::XServer>();
    QVERIFY2(m_x->ok(), "Xvfb did not start");
}

} // namespace e2e
