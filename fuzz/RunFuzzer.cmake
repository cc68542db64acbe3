# Runs a libFuzzer binary on a copy of a seed corpus.
# Variables: FUZZER (the binary), SEEDS (seed folder), WORK (scratch folder), SECONDS,
# MAX_LEN (the longest input tried).
foreach(name FUZZER SEEDS WORK SECONDS MAX_LEN)
  if(NOT DEFINED ${name})
    message(FATAL_ERROR "RunFuzzer.cmake needs -D${name}=...")
  endif()
endforeach()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/corpus" "${WORK}/artifacts")
file(GLOB seeds "${SEEDS}/*")
file(COPY ${seeds} DESTINATION "${WORK}/corpus")

execute_process(
  COMMAND "${FUZZER}"
    -max_total_time=${SECONDS}
    -max_len=${MAX_LEN}
    -timeout=10
    -rss_limit_mb=2048
    -malloc_limit_mb=64
    -print_final_stats=1
    "-artifact_prefix=${WORK}/artifacts/"
    "${WORK}/corpus"
  RESULT_VARIABLE result)

if(NOT result EQUAL 0)
  message(FATAL_ERROR "The fuzzer stopped with ${result}; the failing input is in ${WORK}/artifacts")
endif()
