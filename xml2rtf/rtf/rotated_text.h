#pragma once
#include "platform/rect.h"

#include <cstdint>

// Where the last rotated text went, so that the next one in the same column is laid along the
// same direction, and the last WordArt shape number. It belongs to the process: it starts at 0;
// the placement starts afresh on every page, the number carries over from page to page and from
// file to file. Used on the conversion thread only, without a lock.
struct CRotatedTextState {
    void ForgetPlacement()
    {
        m_nPrevAngle = 0;
        m_rcPrevBox = CRect();
        m_nPrevRawTop = 0;
    }

    // The angle of the last remembered element; 0 means none.
    int32_t m_nPrevAngle = 0;
    // The last remembered box, in twips.
    CRect m_rcPrevBox;
    // The top of that box, in twips, before it was placed relative to its predecessor.
    int32_t m_nPrevRawTop = 0;
    // The last \shplid given to a WordArt shape; WordArt numbers itself apart from the other
    // shapes, from 1 upward.
    int32_t m_nWordArtId = 0;
};

extern CRotatedTextState g_rotatedText;
