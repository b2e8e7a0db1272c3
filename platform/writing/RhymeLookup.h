#pragma once
// The rhyme look-up of the text editor. The dictionary (rhyme.dic, made when
// the program is built) groups the words that rhyme: one line per rhyme,
// "<phones from the last stressed vowel on><TAB><word> <word> ...", after a
// first line "VELLUMORE RHYMES 1". It is read once per run.
//
// The reply, written into the caller's buffer of nSize bytes, is
// "<count><TAB><word><CR><LF>" and then each rhyme followed by CR LF, in
// alphabetical order and without the word itself, as many as fit with the
// terminating zero; the count is the number of rhymes written.

#include "WinTypes.h"

#include <QString>

void RhymeLookup(LPSTR lpszDictionary, LPSTR lpszWord, int nReserved1, int nReserved2, LPSTR pReply,
                 int nSize);

// Forgets the dictionary read, so that the next look-up reads it again.
void AfxResetRhymeDictionary();
