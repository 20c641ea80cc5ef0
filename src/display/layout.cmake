target_sources(sorvel_core PRIVATE
  CellMetrics.h
  DisplayLabel.h
  DisplayLayout.cpp DisplayLayout.h
  FixedCellMetrics.h
  LabelModel.cpp LabelModel.h
  LabelPainter.cpp LabelPainter.h
  LabelRasterCache.cpp LabelRasterCache.h
  LayoutState.h
  LineBreaker.cpp LineBreaker.h
  QtCellMetrics.cpp QtCellMetrics.h
  Scrolling.cpp Scrolling.h
  VerseHighlight.cpp VerseHighlight.h
)
target_sources(sorvel_widgets PRIVATE
  DisplayArea.cpp DisplayArea.h
)
