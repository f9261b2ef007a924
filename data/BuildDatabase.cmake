# Builds one packaged database from the SQL files of a folder, in name order,
# in one transaction. Run as:
#   cmake -DSQLITE3=... -DSQL_DIR=... -DSCRIPT=<combined .sql> -DOUT=<.db2> -P BuildDatabase.cmake
file(GLOB sql_files ${SQL_DIR}/*.sql)
list(SORT sql_files)
if(NOT sql_files)
  message(FATAL_ERROR "no SQL files in ${SQL_DIR}")
endif()

set(script "${SCRIPT}")
file(WRITE ${script} "PRAGMA foreign_keys = ON;\nBEGIN;\n")
foreach(f ${sql_files})
  file(READ ${f} text)
  get_filename_component(fname ${f} NAME)
  file(APPEND ${script} "-- from ${fname}\n${text}\n")
endforeach()
file(APPEND ${script} "COMMIT;\n")

file(REMOVE ${OUT}.tmp)
execute_process(COMMAND ${SQLITE3} -bail ${OUT}.tmp
                INPUT_FILE ${script}
                RESULT_VARIABLE result
                ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  file(REMOVE ${OUT}.tmp)
  message(FATAL_ERROR "building ${OUT} failed: ${errors}")
endif()
file(RENAME ${OUT}.tmp ${OUT})
