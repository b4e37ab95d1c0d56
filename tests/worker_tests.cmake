# Read by ctest after the discovered tests. The tests that play rounds on worker processes hold
# as many of ctest's job slots as they have workers, so they run one at a time beside the
# single-process tests instead of all at once on every core, starving those. They go first.
cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
math(EXPR workers "${cores} * 4 / 5")
if(workers LESS 1)
  set(workers 1)
endif()
foreach(test IN LISTS knot_tests_TESTS)
  if(test MATCHES "^Playability(3D)?\\.")
    set_tests_properties("${test}" PROPERTIES PROCESSORS ${workers} COST 1000
                         ENVIRONMENT_MODIFICATION "KNOT_TEST_WORKERS=set:${workers}")
  endif()
endforeach()
