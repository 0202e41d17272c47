/*
 * Deletes the sentence's words and joins their stored texts in list order; an empty sentence gives
 * an empty string.
 */
#include "xml2rtf/model/sentence.h"

CRtfSentence::~CRtfSentence()
{
    for (Position position = GetHeadPosition(); position;)
        delete GetNext(position);
}

std::string CRtfSentence::GetText() const
{
    std::string text;
    for (Position position = GetHeadPosition(); position;)
        text += GetNext(position)->m_strText;
    return text;
}
