#pragma once
// What the conversion engine needs from the window it runs under: a way to
// let pending events be processed, the Running flag that cancels a run, and
// the progress display (frame picCnvMeta, bar picCnvSub, labels lblCnvSub
// and lblCnvSub2). The main window's controller implements it.
#include <string>

namespace tavlo {

class EngineHost {
public:
    virtual ~EngineHost() = default;
    virtual void DoEvents() {}
    virtual bool IsRunning() const { return true; }
    // Inner width of the progress frame picCnvMeta.
    virtual int ProgressFrameWidth() const { return 0; }
    // Width of the progress bar picCnvSub.
    virtual void ProgressBarWidthSet(int /*width*/) {}
    // Caption of lblCnvSub / lblCnvSub2 (the latter is repainted at once).
    virtual void ProgressTextSet(const std::string& /*text*/) {}
    virtual void ProgressText2Set(const std::string& /*text*/) {}
};

// The host the engine reports to; a do-nothing host that is always running
// until one is set. Passing nullptr restores that default.
EngineHost& EngineHostGet();
void EngineHostSet(EngineHost* host);

}  // namespace tavlo
