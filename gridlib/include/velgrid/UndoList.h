#pragma once
// The grid's undo records. No operation records one yet, so the list stays empty and Undo is
// never enabled; the list is kept so that a later edit can start recording.
#include <list>
#include <memory>

struct CUndoObj {
    virtual ~CUndoObj() = default;
};

using CUndoList = std::list<std::unique_ptr<CUndoObj>>;
