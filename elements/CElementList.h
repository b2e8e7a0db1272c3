#pragma once
// The list of element pointers that holds a container's children and other
// lists of elements. It never deletes the elements it lists.

#include "CObList.h"

class CPageElement;

class CElementList : public CObList {
public:
    CElementList() : CObList(10) {}
};
