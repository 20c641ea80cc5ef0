target_sources(sorvel_core PRIVATE
  BannerLayout.cpp BannerLayout.h
  CellMetrics.h
  DisplayFont.h
  DisplayLabel.h
  DisplayLayout.cpp DisplayLayout.h
  FixedCellMetrics.h
  LabelModel.cpp LabelModel.h
  LatinBreaker.cpp LatinBreaker.h
  LabelPainter.cpp LabelPainter.h
  DesignAdvances.cpp DesignAdvances.h
  GlyphCache.cpp GlyphCache.h
  LayoutRehearsal.cpp LayoutRehearsal.h
  LayoutState.h
  LineBreaker.cpp LineBreaker.h
  MetricsWarmUp.cpp MetricsWarmUp.h
  QtCellMetrics.cpp QtCellMetrics.h
  ReadingFollower.cpp ReadingFollower.h
  Scrolling.cpp Scrolling.h
  HighlightStyle.h
  VerseHighlight.cpp VerseHighlight.h
  VerseSizes.h
)
target_sources(sorvel_widgets PRIVATE
  DisplayArea.cpp DisplayArea.h
)
target_sources(sorvel_core PRIVATE
  SecondScreen.cpp SecondScreen.h
  WindowModeCommands.cpp WindowModeCommands.h
  WindowModes.cpp WindowModes.h
)
target_sources(sorvel_widgets PRIVATE
  MirrorWindow.cpp MirrorWindow.h
  WindowModeView.cpp WindowModeView.h
)
