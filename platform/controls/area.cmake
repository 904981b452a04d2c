# Each window class keeps its states and message handlers under the same names (States, OnCreate,
# OnPaint, ...): those files compile alone, outside the unity batches.
foreach(control button combo_box edit list_box static_control up_down)
  set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/controls/${control}.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endforeach()
