// The hex editor on the largest section a saved game holds (some 40 KB):
// loading it into the widget, and one repaint of the whole view, which
// draws only the rows on screen. Built into tarnel_gui_bench.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <cstdint>
#include <vector>

#include "views/hexeditor.h"

namespace {

constexpr size_t kLargestSection = 40 * 1024;

std::vector<uint8_t> SectionBytes() {
  std::vector<uint8_t> bytes(kLargestSection);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7 + i / 256);
  return bytes;
}

// A window of the editor's usual size, shown on the platform in use.
struct ShownEditor {
  tarnel::views::HexEditor editor;
  ShownEditor() {
    editor.resize(760, 560);
    editor.show();
    QApplication::processEvents();
  }
};

void BM_HexEditorLoadLargestSection(benchmark::State& state) {
  ShownEditor shown;
  const std::vector<uint8_t> bytes = SectionBytes();
  for (auto _ : state) {
    shown.editor.loadData(bytes);
    benchmark::DoNotOptimize(shown.editor.dataSize());
  }
  if (shown.editor.dataSize() != static_cast<int64_t>(kLargestSection))
    state.SkipWithError("the section was not loaded");
}
BENCHMARK(BM_HexEditorLoadLargestSection)->Unit(benchmark::kMillisecond);

// Half way down, with a selection and some typed bytes on screen, so every
// kind of cell is drawn.
void BM_HexEditorRepaintLargestSection(benchmark::State& state) {
  ShownEditor shown;
  tarnel::views::HexEditor& editor = shown.editor;
  editor.loadData(SectionBytes());
  for (int i = 0; i < 8; ++i) {
    editor.setCaret(kLargestSection / 2 + 40 * i);
    QKeyEvent digit(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QApplication::sendEvent(&editor, &digit);
  }
  editor.select(kLargestSection / 2 + 3, kLargestSection / 2 + 70);
  QApplication::processEvents();
  for (auto _ : state) editor.viewport()->repaint();
}
BENCHMARK(BM_HexEditorRepaintLargestSection)->Unit(benchmark::kMillisecond);

}  // namespace
