#pragma once
// Which designs of a template database a load keeps: those of one tone
// ("All" or an empty tone keeps every tone) and one card fold (-1 keeps
// every fold; a design that is not a greeting card counts as fold 0). The
// class only chooses the default design written when the file is missing.

#include "CString.h"

struct CRuntimeClass;

struct CTemplateFilter {
    CTemplateFilter(const CRuntimeClass* pClass, const CString& strTone, int nFold)
        : m_pClass(pClass), m_strTone(strTone), m_nFold(nFold)
    {
    }

    [[nodiscard]] BOOL KeepsEveryTone() const { return m_strTone.IsEmpty() || m_strTone == "All"; }
    [[nodiscard]] BOOL KeepsEveryFold() const { return m_nFold == -1; }

    const CRuntimeClass* m_pClass;
    CString m_strTone;
    int m_nFold;
};
