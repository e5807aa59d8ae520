// Scope guard built around every load of a toolkit resource. Toolkit
// resources live in the application's own resource chain, so it switches
// nothing; it keeps every load site bracketed the same way.
#pragma once

class CRAZPLocalResource
{
public:
    CRAZPLocalResource() {}
    virtual ~CRAZPLocalResource() {}
};
