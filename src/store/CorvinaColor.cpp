/*
 * Tests for the default colour; black with nonzero alpha stays visible.
 */
#include "store/CorvinaColor.h"

bool CorvinaColor::isInvisible() const
{
    return m_red == 0 && m_green == 0 && m_blue == 0 && m_alpha == 0;
}
