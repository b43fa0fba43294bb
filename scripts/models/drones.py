def kamikaze(m): pass
def striker(m): pass
def scout(m): pass
