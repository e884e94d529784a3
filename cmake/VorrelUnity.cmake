# Unity builds per target (see VORREL_UNITY in the top-level CMakeLists.txt).
# Sources with compile options of their own (include folders, definitions)
# stay out of the batches by themselves; a source that cannot share a batch
# for another reason is marked with SKIP_UNITY_BUILD_INCLUSION beside the
# target, with the reason.
function(vorrel_unity_build target)
  if(VORREL_UNITY)
    set_target_properties(${target} PROPERTIES
      UNITY_BUILD ON
      UNITY_BUILD_BATCH_SIZE ${VORREL_UNITY_BATCH_SIZE})
    # GCC takes the test files included into a batch for headers and warns of
    # every test there whose fixture lies in the file's anonymous namespace;
    # in a source file that is as it should be.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND target MATCHES "^test_")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
endfunction()
