#include "tests/app/app_fixture.h"

namespace morvane {
namespace {

WorkerProcedure gDeferredProcedure = nullptr;
Engine* gDeferredEngine = nullptr;

uint32_t VirtualTick() {
  return Port().TickCount();
}

}  // namespace

std::thread DeferEngineWorker(WorkerProcedure procedure, Engine* engine) {
  gDeferredProcedure = procedure;
  gDeferredEngine = engine;
  return std::thread();
}

bool RunDeferredEngineWorker() {
  if (gDeferredProcedure == nullptr) return false;
  const WorkerProcedure procedure = gDeferredProcedure;
  Engine* engine = gDeferredEngine;
  DropDeferredEngineWorker();
  procedure(engine);
  return true;
}

void DropDeferredEngineWorker() {
  gDeferredProcedure = nullptr;
  gDeferredEngine = nullptr;
}

AppFixture::AppFixture() : desktop(kDesktopWidth, kDesktopHeight), scoped(desktop) {
  DropDeferredEngineWorker();
  GlobalInputRandom().Seed(7);
  SetTickSource(&VirtualTick);
  EngineGlobals().startWorker = &DeferEngineWorker;
  desktop.Screen().Fill(MakeColor(0, 90, 160));
  SimWindowDesc dialogWindow;
  dialogWindow.className = "#32770";
  dialogWindow.title = "Morvane";
  dialogWindow.rect = {1000, 0, 1233, 387};  // clear of the browser
  dialogWindow.topmost = true;               // the dialog stays on top by default
  view.dialogWindow = desktop.AddWindow(dialogWindow);
  dialog = std::make_unique<CPlayerDlg>(view, nullptr);
  dialog->SetWallClock([this] { return wallSeconds; });
  view.Attach(dialog.get());
}

AppFixture::~AppFixture() {
  dialog.reset();
  browser.reset();
  DropDeferredEngineWorker();
}

void AppFixture::OpenBrowser(uint64_t seed) {
  SimBrowserOptions options;
  options.session.firstSeed = seed;
  options.session.startOnSitePage = false;
  browser.emplace(desktop, options);
}

bool AppFixture::StartAndSettle() {
  dialog->StartUp();
  const LocateState& state = GlobalLocateState();
  return RunUntil(
      [&] {
        return dialog->Screen().IsReady() && !state.zoomResetPending &&
               state.rendererWindow != kNoWindow;
      },
      30000);
}

int AppFixture::InjectedButtonDowns() const {
  int downs = 0;
  for (const SimInputRecord& record : desktop.InjectedInput()) {
    if (record.kind == SimInputRecord::Kind::kButton && record.down) ++downs;
  }
  return downs;
}

}  // namespace morvane
