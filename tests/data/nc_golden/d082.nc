==== straight cuts, an arc and a 3D ramp ====
% //Programmstart
//PELO - CAD/CAM für Fräs-/Graviermaschinen
//Ver.: 7.036.0 251211
//Export "Step Four"  05.03.24  14:07:09 h 
//T1 FrS=0.1 FWi=30 SnR=3 FEt=1  V30
G71 //in mm
S18000
G0 X0 Y0
G0 Z10
G0 Z2
G0 X10 Y20
G1 Z-1 F500
G1 X40 F1500
G1 Y40
G1 X10
G1 Y20
G0 Z2
G0 X60 Y10
G1 Z-1 F500
G1 X90 F1500
G2 I0 J15 Y40
G1 X60
G0 Z2
G0 X20 Y5
G1 Z0
G1 X30 Z-1
G1 X40 Z-2
G1 X50 Z-3
G1 X70
G0 Z10
G0 X0 Y0
M30
==== two tools and a tool life ====
% //Programmstart
//PELO - CAD/CAM für Fräs-/Graviermaschinen
//Ver.: 7.036.0 251211
//Export "Step Four"  05.03.24  14:07:09 h 
//T1 FrS=0.1 FWi=30 SnR=3 FEt=1  V30
//T2 FrS=0.1 FWi=30 SnR=3 FEt=1.5  K2
G71 //in mm
S18000
G0 X0 Y0
G0 Z10
G0 Z2
G0 X10 Y20
G1 Z-1 F500
G1 X40 F1500
G1 Y40
G00 Z10
S18000
G0 Z2
G1 Z-1 F500
G1 X10 F1500
G1 Y20
G00 Z10
S18000
G0 Z2
G0 X60 Y10
G1 Z-1 F500
G1 X90 F1500
G2 I0 J15 Y40
G00 Z10
S18000
G0 Z2
G1 Z-1 F500
G1 X60 F1500
G00 Z10
S12000
G0 Z5
G0 X20 Y5
G1 Z0 F1200
G1 X30 Z-1
G1 X40 Z-2
G1 X50 Z-3
G1 X70
G0 Z10
G0 X0 Y0
M30
==== fitted circles ====
% //Programmstart
//PELO - CAD/CAM für Fräs-/Graviermaschinen
//Ver.: 7.036.0 251211
//Export "Step Four"  05.03.24  14:07:09 h 
//T2 FrS=0.1 FWi=30 SnR=3 FEt=0.5  R2
G71 //in mm
S16000
G0 X0 Y0
G0 Z10
G0 Z3
G0 X40 Y25
G1 Z-0.5 F400
G3 I-15 J0 X10.032 Y24.019 F1200
G3 I14.968 J0.981 X40 Y25
G0 Z3
G0 X90
G1 Z-0.5 F400
G2 I-15 J-0 X60.032 Y25.981 F1200
G2 I14.968 J-0.981 X90 Y25
G0 Z10
G0 X0 Y0
M30
==== rotary wrap ====
% //Programmstart
//PELO - CAD/CAM für Fräs-/Graviermaschinen
//Ver.: 7.036.0 251211
//Export "Step Four"  05.03.24  14:07:09 h 
//Zylinderdurchmesser:  40.000
//T1 FrS=0.1 FWi=30 SnR=3 FEt=1  V30
G71 //in mm
S18000
G0 X0 Y0
G0 Z10
G0 Z2
G0 X10 A57.296
G1 Z-1 F500
G1 X40 F1500
G1 A114.592
G1 X10
G1 A57.296
G0 Z2
G0 X60 A28.648
G1 Z-1 F500
G1 X90 F1500
G2 I0 J15 A114.592
G1 X60
G0 Z2
G0 X20 A14.324
G1 Z0
G1 X30 Z-1
G1 X40 Z-2
G1 X50 Z-3
G1 X70
G0 Z10
G0 X0 Y0
M30
