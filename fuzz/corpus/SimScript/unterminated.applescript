tell application id "a"
  bad \q
